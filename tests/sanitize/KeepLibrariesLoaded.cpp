// Sanitizer build only, in every program: libraries opened at run time stay loaded to the end of the process.
// Mesa unloads its driver (swrast_dri.so) when the window goes and leaves blocks behind that only the driver's
// own data points to; unloaded, that data is gone, so LeakSanitizer reports the blocks as leaks whose maker it
// cannot even name. Loaded, they stay reachable. Unloading at exit would only give memory back to a process that
// is ending anyway.
extern "C" int dlclose(void*) { return 0; }
