// Sanitizer build of the game only: libraries opened at run time stay loaded to the end of the process.
// Mesa unloads its driver (swrast_dri.so) when the window goes, while blocks it allocated are still held by the
// window system's connection; unloaded, the driver's own pointers to them are gone, so LeakSanitizer reports
// them as leaks it cannot even name. Loaded, they stay reachable. Unloading at exit would only give memory back
// to a process that is ending anyway.
extern "C" int dlclose(void*) { return 0; }
