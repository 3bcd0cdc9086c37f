/* The program's core (everything but the start: the command line and the
   interactive program), the shared object horalux-core.so that the launcher
   (launcher.c) opens and calls with the process's arguments; its return
   value is the exit status. Plain C: both sides include it. */
#pragma once

#define HORALUX_CORE_NAME "horalux-core"
#define HORALUX_CORE_ENTRY "horalux_program"

#ifdef __cplusplus
extern "C" {
#endif

typedef int HoraluxCoreEntry(int argc, char** argv);
__attribute__((visibility("default"))) HoraluxCoreEntry horalux_program;

#ifdef __cplusplus
}
#endif
