// The sanitizer build's leak check in every test program: libdbus (SDL's screensaver inhibition under a
// desktop session) keeps a connection buffer it never frees; that is the system library's, not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\n";
}
