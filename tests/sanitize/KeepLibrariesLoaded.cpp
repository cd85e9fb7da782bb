// Sanitizer build of the game only: libraries opened at run time stay loaded to the end of the process.
// Mesa unloads its driver (swrast_dri.so) when the window goes; a leak report made after that could not name the
// driver that made an allocation, and its suppression could not match. Nothing else changes: unloading at exit
// only gives memory back to a process that is ending anyway.
extern "C" int dlclose(void*) { return 0; }
