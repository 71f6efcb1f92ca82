// Linked into every executable of a sanitizer build, so the program, the tests and their helpers all start with
// these options, however they are started; ASAN_OPTIONS from the environment is read after them and wins.
//
// intercept_tls_get_addr=0: once a Qt plugin with dynamic thread-local storage is loaded (Debian's SVG image
// plugin, present on every Qt desktop), LeakSanitizer's tracer crashes at exit on a bogus dynamic-TLS range it
// recorded through __tls_get_addr ("Tracer caught signal 11"). That is a fault of the sanitizer runtime, and
// without the interception the leak check itself still runs.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}

// fontconfig's font fallback lists, which Qt keeps for the whole run, are no leak of ours: every program that draws
// text reports them at exit, so a window target replayed by hand would fail on them.
extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
