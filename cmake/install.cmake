# What `make install` puts where (cmake --install, PREFIX and DESTDIR), and the
# Debian package that `make deb` builds from the same rules with CPack.
include(GNUInstallDirs)

option(HORALUX_DEB "Lay the installed files out as a Debian package wants them" OFF)

install(TARGETS horalux RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Installed stripped, as dh_strip does it for the package: debugging symbols
# and the compiler's notes go, from the program and from its modules.
find_program(STRIP_PROGRAM NAMES ${CMAKE_STRIP} strip REQUIRED)
get_property(horalux_modules GLOBAL PROPERTY HORALUX_MODULES)
set(horalux_installed_elf "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/horalux")
foreach(module ${horalux_modules})
  list(APPEND horalux_installed_elf
    "\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${HORALUX_MODULE_DIR}/$<TARGET_FILE_NAME:${module}>")
endforeach()
list(JOIN horalux_installed_elf "\" \"" horalux_installed_elf)
install(CODE "execute_process(COMMAND ${STRIP_PROGRAM} --remove-section=.comment
  --remove-section=.note --strip-unneeded \"${horalux_installed_elf}\"
  COMMAND_ERROR_IS_FATAL ANY)")
install(FILES completion/horalux DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)

if(NOT HORALUX_DEB)
  install(FILES docs/horalux.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  return()
endif()

# Debian policy: manual and changelog compressed with gzip -9n (no name or
# time stamp, so that the package is reproducible), the copyright file plain.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(deb_docs ${CMAKE_BINARY_DIR}/deb-docs)
add_custom_command(
  OUTPUT ${deb_docs}/horalux.1.gz ${deb_docs}/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${deb_docs}
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/docs/horalux.1 > ${deb_docs}/horalux.1.gz
  COMMAND ${GZIP_PROGRAM} -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${deb_docs}/changelog.gz
  DEPENDS docs/horalux.1 packaging/changelog
  VERBATIM)
add_custom_target(horalux_deb_docs ALL DEPENDS ${deb_docs}/horalux.1.gz ${deb_docs}/changelog.gz)
install(FILES ${deb_docs}/horalux.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${deb_docs}/changelog.gz packaging/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/horalux)
install(FILES packaging/lintian-overrides RENAME horalux
        DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides)

# The package's maintainer: the project, as its copyright names it; a release
# gives its own address (-DHORALUX_MAINTAINER=..., or DEBFULLNAME and
# DEBEMAIL as Debian's tools read them).
if(DEFINED ENV{DEBEMAIL} AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  if(DEFINED ENV{DEBFULLNAME} AND NOT "$ENV{DEBFULLNAME}" STREQUAL "")
    set(horalux_default_maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  else()
    set(horalux_default_maintainer "The Horalux authors <$ENV{DEBEMAIL}>")
  endif()
else()
  set(horalux_default_maintainer "The Horalux authors <authors@horalux.example>")
endif()
set(HORALUX_MAINTAINER "${horalux_default_maintainer}" CACHE STRING
    "The Debian package's Maintainer field")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME horalux)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${HORALUX_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Read at run time, not linked: the logo's stroked fonts, the Cuban wall
# clock's zone file (horalux cuando), and the pictures' fonts (found by
# fontconfig for Pango).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hershey-fonts-data, tzdata, fonts-dejavu-core")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "chrono-acupuncture calculator for the text terminal")
# The long description; CPack indents it as the control file wants.
set(CPACK_PACKAGE_DESCRIPTION_FILE ${CMAKE_SOURCE_DIR}/packaging/description)
# Directories the package shares with others are not its own.
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
