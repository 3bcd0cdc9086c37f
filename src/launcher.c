/* horalux: the start of the program, a small C program linked with the C
   library alone. `horalux --version` is answered here, so that run loads no
   C++ runtime (the loader's relocations of libstdc++ alone cost more than
   /bin/true does); every other run opens the program's core (core_entry.h),
   found as the module loader finds the modules (platform/module_loader.h),
   and hands it the arguments. */
#define _GNU_SOURCE

#include <dlfcn.h>
#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "cli/version_text.h"
#include "core_entry.h"

#ifndef HORALUX_MODULES_FROM_BIN
#error "the build gives the modules' directory relative to the program's"
#endif

/* The ends the core gives the same faults: no memory (with its one line),
   a module missing (EX_UNAVAILABLE), the output not written (EX_IOERR). */
enum { kNoMemoryCode = 2, kModuleMissingCode = 69, kWriteError = 74 };
static const char kNoMemoryLine[] = "horalux: Not Enought Memory\n";

enum { kAnswerColumns = 80, kPathBytes = 4096 };

/* Nothing here allocates: the answers are put together in fixed room. */
typedef struct {
  char text[4 * kPathBytes];
  size_t length;
} Text;

static void Append(Text* to, const char* from, size_t bytes) {
  const size_t room = sizeof to->text - 1 - to->length;
  if (bytes > room) bytes = room;
  memcpy(to->text + to->length, from, bytes);
  to->length += bytes;
  to->text[to->length] = '\0';
}

static void AppendString(Text* to, const char* from) { Append(to, from, strlen(from)); }

static size_t Columns(const char* text, size_t bytes) {
  size_t columns = 0;
  for (size_t i = 0; i < bytes; ++i) columns += ((unsigned char)text[i] & 0xC0) != 0x80;
  return columns;
}

/* One line of an answer, broken between words where it is wider than the
   terminal's 80 columns, the rest four blanks further in than it began: the
   command line's own layout of its answers (cli::Output::Fail). */
static void AppendWrapped(Text* out, const char* line, size_t bytes) {
  if (Columns(line, bytes) <= kAnswerColumns) {
    Append(out, line, bytes);
    Append(out, "\n", 1);
    return;
  }
  size_t lead = 0;
  while (lead < bytes && line[lead] == ' ') ++lead;
  Append(out, line, lead);
  size_t column = lead;
  int lineEmpty = 1;
  for (size_t at = lead; at < bytes;) {
    const char* blank = memchr(line + at, ' ', bytes - at);
    const size_t end = blank != NULL ? (size_t)(blank - line) : bytes;
    const size_t length = Columns(line + at, end - at);
    if (!lineEmpty && column + 1 + length > kAnswerColumns) {
      Append(out, "\n", 1);
      Append(out, line, lead);
      Append(out, "    ", 4);
      column = lead + 4;
      lineEmpty = 1;
    }
    if (!lineEmpty) {
      Append(out, " ", 1);
      ++column;
    }
    Append(out, line + at, end - at);
    column += length;
    lineEmpty = 0;
    at = end + 1;
  }
  Append(out, "\n", 1);
}

/* "horalux: " and the message on stderr, each of its lines laid out. */
static int Fail(const char* message, int code) {
  static Text whole;
  static Text out;
  whole.length = out.length = 0;
  AppendString(&whole, "horalux: ");
  AppendString(&whole, message);
  const char* rest = whole.text;
  for (;;) {
    const char* newline = strchr(rest, '\n');
    const size_t bytes = newline != NULL ? (size_t)(newline - rest) : strlen(rest);
    AppendWrapped(&out, rest, bytes);
    if (newline == NULL || newline[1] == '\0') break;
    rest = newline + 1;
  }
  fputs(out.text, stderr);
  fflush(stderr);
  return code;
}

/* Whether standard output is a pipe (or socket) whose reader has gone. */
static int ReaderGone(int fd) {
  struct stat status;
  if (fstat(fd, &status) != 0 || !(S_ISFIFO(status.st_mode) || S_ISSOCK(status.st_mode))) return 0;
  struct pollfd pollFd = {.fd = fd, .events = POLLOUT, .revents = 0};
  return poll(&pollFd, 1, 0) == 1 && (pollFd.revents & (POLLERR | POLLHUP)) != 0;
}

/* Ends the process by `signal`'s default action, as a filter ends. */
static void EndBySignal(int signal) {
  fflush(NULL);
  struct sigaction byDefault;
  memset(&byDefault, 0, sizeof byDefault);
  byDefault.sa_handler = SIG_DFL;
  sigaction(signal, &byDefault, NULL);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, signal);
  sigprocmask(SIG_UNBLOCK, &set, NULL);
  raise(signal);
}

/* Whether the arguments ask for the version alone, as the command line's
   parser (getopt_long over --ayuda, --help, -h and --version) reads them:
   every one --version or a start of it ("--v" is enough: no other option of
   the program begins so), the last perhaps "--". Anything else is the
   core's to answer. */
static int AsksForTheVersion(int argc, char** argv) {
  static const char kOption[] = "version";
  if (argc < 2) return 0;
  for (int i = 1; i < argc; ++i) {
    const char* arg = argv[i];
    if (i > 1 && i == argc - 1 && strcmp(arg, "--") == 0) return 1;
    const size_t length = strlen(arg);
    if (length < 3 || length - 2 > sizeof kOption - 1 || strncmp(arg, "--", 2) != 0 ||
        strncmp(arg + 2, kOption, length - 2) != 0) {
      return 0;
    }
  }
  return 1;
}

static int WriteVersion(void) {
  /* A closed pipe is a failed write seen here; the run then ends as a
     filter does, by SIGPIPE. */
  signal(SIGPIPE, SIG_IGN);
  if (fputs(HORALUX_VERSION_TEXT, stdout) != EOF && fflush(stdout) == 0) return 0;
  if (ReaderGone(STDOUT_FILENO)) {
    EndBySignal(SIGPIPE);
    return 128 + SIGPIPE;
  }
  return Fail("no se pudo escribir en la salida estándar", kWriteError);
}

/* Whether the address space still has room for the core and the libraries
   behind it: the loader says only that a segment could not be mapped, not
   why. Nothing is committed. */
static int AddressSpaceLeft(void) {
  const size_t room = (size_t)64 << 20;
  void* probe = mmap(NULL, room, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (probe == MAP_FAILED) return 0;
  munmap(probe, room);
  return 1;
}

/* Opens the core beside the program (the build tree) or in the modules'
   directory relative to it (the installed package), both found from
   /proc/self/exe, never from the current directory or the environment; kept
   open until the process ends. */
static int RunCore(int argc, char** argv) {
  static char directory[kPathBytes];
  static char candidates[2][2 * kPathBytes];
  static char message[sizeof candidates + 512];
  const ssize_t length = readlink("/proc/self/exe", directory, sizeof directory);
  if (length <= 0 || (size_t)length >= sizeof directory) {
    snprintf(message, sizeof message,
             "no se pudo saber dónde está el programa (/proc/self/exe: %s)",
             strerror(length < 0 ? errno : ENAMETOOLONG));
    return Fail(message, kModuleMissingCode);
  }
  directory[length] = '\0';
  char* slash = strrchr(directory, '/');
  if (slash == directory) slash[1] = '\0';
  else if (slash != NULL) *slash = '\0';
  const char* file = HORALUX_CORE_NAME ".so";
  snprintf(candidates[0], sizeof candidates[0], "%s/%s", directory, file);
  snprintf(candidates[1], sizeof candidates[1], "%s/" HORALUX_MODULES_FROM_BIN "/%s", directory,
           file);
  for (int k = 0; k < 2; ++k) {
    const char* path = candidates[k];
    if (access(path, F_OK) != 0) continue;
    /* The core is linked to bind at once (-z now): what it lacks is found
       here. The libraries behind it bind their own calls when first made,
       as they did when linked into the executable: RTLD_NOW would make
       libstdc++ alone resolve a thousand calls each run never makes. */
    void* handle = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
    if (handle == NULL) {
      const char* reason = dlerror();
      /* A core that cannot be mapped for want of memory (a memory limit) is
         the lack of memory it is, not a broken installation. */
      if (!AddressSpaceLeft()) {
        fputs(kNoMemoryLine, stderr);
        return kNoMemoryCode;
      }
      snprintf(message, sizeof message, "no se pudo cargar el módulo %s: %s", HORALUX_CORE_NAME,
               reason != NULL ? reason : path);
      return Fail(message, kModuleMissingCode);
    }
    void* found = dlsym(handle, HORALUX_CORE_ENTRY);
    if (found == NULL) {
      snprintf(message, sizeof message,
               "el módulo %s no es un módulo de horalux (le falta %s)", path, HORALUX_CORE_ENTRY);
      return Fail(message, kModuleMissingCode);
    }
    HoraluxCoreEntry* entry;
    memcpy(&entry, &found, sizeof entry);
    return entry(argc, argv);
  }
  snprintf(message, sizeof message,
           "falta el módulo %s del programa (ni %s ni %s): reinstale horalux", HORALUX_CORE_NAME,
           candidates[0], candidates[1]);
  return Fail(message, kModuleMissingCode);
}

int main(int argc, char** argv) {
  if (AsksForTheVersion(argc, argv)) return WriteVersion();
  return RunCore(argc, argv);
}
