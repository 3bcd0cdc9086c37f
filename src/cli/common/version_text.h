// What `horalux --version` prints: the version, then the copyright and the
// licence, as GNU programs give them; the build gives HORALUX_VERSION (the
// project's version).
#pragma once

#ifndef HORALUX_VERSION
#error "the build gives the program's version"
#endif

#define HORALUX_VERSION_TEXT                                                          \
  "horalux " HORALUX_VERSION                                                          \
  "\n"                                                                                \
  "Copyright (C) 2026 The Horalux authors.\n"                                         \
  "Licencia MIT: <https://opensource.org/licenses/MIT>.\n"                            \
  "Esto es software libre: usted es libre de cambiarlo y redistribuirlo.\n"           \
  "No hay NINGUNA GARANTÍA, hasta donde permite la ley.\n"                           \
  "Calculador de cronoacupuntura: pantallas en un terminal e informes en la línea\n" \
  "de órdenes.\n"
