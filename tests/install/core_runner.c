/* The program's core run straight, without the launcher in front:
     core_runner CORE.so ARGUMENTS...
   calls the core's entry with "horalux" and the arguments, so that what the
   launcher answers by itself can be compared with what the core answers. */
#define _GNU_SOURCE

#include <dlfcn.h>
#include <stdio.h>
#include <string.h>

#include "core_entry.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    fputs("usage: core_runner CORE.so ARGUMENTS...\n", stderr);
    return 125;
  }
  void* core = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  void* found = core != NULL ? dlsym(core, HORALUX_CORE_ENTRY) : NULL;
  if (found == NULL) {
    fprintf(stderr, "core_runner: %s\n", dlerror());
    return 125;
  }
  HoraluxCoreEntry* entry;
  memcpy(&entry, &found, sizeof entry);
  static char name[] = "horalux";
  argv[1] = name;
  return entry(argc - 1, argv + 1);
}
