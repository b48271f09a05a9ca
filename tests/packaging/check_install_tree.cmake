# cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder to install into>
#       -DAPPSTREAM_OPTIONS=<appstreamcli's options> -P check_install_tree.cmake
#
# Installs the build into PREFIX and checks that the program, its launcher,
# the desktop entry, the AppStream metadata, the icons and the manual pages,
# and nothing else, are where a desktop and man(1) look for them, that the
# program carries no run path, and that AppStream finds the tree consistent. The changelog and the copyright file are the package's
# (debian/), which Debian's tools install.
foreach(var BUILD_DIR PREFIX)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()

set(expected
    bin/kxzuzizuv95
    bin/kxzuzizuv95-launch
    share/applications/kxzuzizuv95.desktop
    share/metainfo/io.kx.zuzizuv95.metainfo.xml
    share/icons/hicolor/scalable/apps/kxzuzizuv95.svg
    share/icons/hicolor/16x16/apps/kxzuzizuv95.png
    share/icons/hicolor/24x24/apps/kxzuzizuv95.png
    share/icons/hicolor/48x48/apps/kxzuzizuv95.png
    share/icons/hicolor/256x256/apps/kxzuzizuv95.png
    share/man/man1/kxzuzizuv95.1.gz
    share/man/man1/kxzuzizuv95-launch.1.gz)
set(missing "")
foreach(file IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${file}")
    list(APPEND missing "${file}")
  endif()
endforeach()
if(missing)
  message(FATAL_ERROR "not installed: ${missing}")
endif()
# Nothing else: the package ships exactly these, with debhelper's changelog and
# copyright file.
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(REMOVE_ITEM installed ${expected})
if(installed)
  message(FATAL_ERROR "installed, but not part of the program: ${installed}")
endif()

# The program carries no run path: the project installs no shared library, and
# Qt is where the system keeps its libraries.
file(READ_ELF "${PREFIX}/bin/kxzuzizuv95" RPATH rpath RUNPATH runpath CAPTURE_ERROR elf_error)
if(rpath OR runpath)
  message(FATAL_ERROR "the installed program has a run path: '${rpath}${runpath}'")
endif()

# A PNG states its size in its header: bytes 16 to 23, width and height.
foreach(size 16 24 48 256)
  file(READ "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/kxzuzizuv95.png" header
       LIMIT 24 HEX)
  string(SUBSTRING "${header}" 32 16 dims)
  string(SUBSTRING "${dims}" 0 8 wh)
  string(SUBSTRING "${dims}" 8 8 hh)
  math(EXPR w "0x${wh}")
  math(EXPR h "0x${hh}")
  if(NOT w EQUAL size OR NOT h EQUAL size)
    message(FATAL_ERROR "the ${size}x${size} icon is ${w}x${h}")
  endif()
endforeach()

execute_process(COMMAND desktop-file-validate "${PREFIX}/share/applications/kxzuzizuv95.desktop"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed desktop entry does not validate")
endif()
# APPSTREAM_OPTIONS: --no-net and the overrides tests/packaging/CMakeLists.txt chose.
execute_process(COMMAND appstreamcli validate-tree ${APPSTREAM_OPTIONS} "${PREFIX}"
                RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree failed on ${PREFIX}")
endif()

# man finds the installed pages by the tree's MANPATH, and renders them
# without a warning.
find_program(MAN man)
if(MAN)
  foreach(page kxzuzizuv95 kxzuzizuv95-launch)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env MANPATH=${PREFIX}/share/man LC_ALL=C.UTF-8
                            ${MAN} -w ${page}
                    OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT found STREQUAL "${PREFIX}/share/man/man1/${page}.1.gz")
      message(FATAL_ERROR "man -w ${page} with MANPATH=${PREFIX}/share/man: '${found}'")
    endif()
    execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C.UTF-8 MANWIDTH=80
                            ${MAN} --warnings -E UTF-8 -l ${found}
                    OUTPUT_VARIABLE text ERROR_VARIABLE warnings RESULT_VARIABLE status)
    if(NOT status EQUAL 0 OR NOT warnings STREQUAL "" OR NOT text MATCHES "NAME")
      message(FATAL_ERROR "man -l ${found}: status ${status}, warnings: ${warnings}")
    endif()
  endforeach()
else()
  message(STATUS "man is not installed: the manual pages are not rendered")
endif()
message(STATUS "install tree complete: ${PREFIX}")
