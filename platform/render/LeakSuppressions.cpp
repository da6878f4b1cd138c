// fontconfig keeps its configuration and matched patterns for the life of the process; the leak
// checker sees them as lost at exit. Only allocations made inside fontconfig are excused, so a
// cairo or pango object this component forgets to release is still reported.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

// The program's standard error carries its own messages only, not the checker's statistics.
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}
