# kx_hardening: the hardening Debian builds its packages with
# (dpkg-buildflags, DEB_BUILD_MAINT_OPTIONS=hardening=+all): a strong stack
# protector, checked libc calls where sizes are known (_FORTIFY_SOURCE=2),
# relocations read-only after start-up and bound at once (-z relro -z now),
# and a position-independent executable.
#
# kx_options carries it, so every target of the project is built with it.
# The optimised builds get the compiler and linker flags: Release,
# RelWithDebInfo, and None, the type Debian's tools configure with (their
# own flags in CXXFLAGS and LDFLAGS, which hold the same unless a builder
# chose otherwise; -z now is added here whatever they hold). _FORTIFY_SOURCE
# needs optimisation, and the sanitizer build keeps its own instrumentation
# (the checked libc calls would bypass AddressSanitizer's interceptors).
# Where CXXFLAGS already choose a _FORTIFY_SOURCE level (Debian's tools pass
# CPPFLAGS that way), that level stands. Debian's format warnings (-Wformat
# -Werror=format-security) are left out here because the project builds with
# the stricter -Wformat=2 already.
include(CheckPIESupported)
check_pie_supported(LANGUAGES CXX)

add_library(kx_hardening INTERFACE)
set_property(TARGET kx_hardening PROPERTY INTERFACE_POSITION_INDEPENDENT_CODE ON)
if(NOT KX_SANITIZE)
  set(kx_optimised "$<CONFIG:Release,RelWithDebInfo,None>")
  target_compile_options(kx_hardening INTERFACE "$<${kx_optimised}:-fstack-protector-strong>")
  # A None build whose flags choose no optimisation is optimised as Debian
  # builds (-O2): without it the checked calls are not made.
  if(NOT CMAKE_CXX_FLAGS MATCHES "(^| )-O")
    target_compile_options(kx_hardening INTERFACE "$<$<CONFIG:None>:-O2>")
  endif()
  if(NOT CMAKE_CXX_FLAGS MATCHES "-D_FORTIFY_SOURCE=")
    target_compile_definitions(kx_hardening INTERFACE "$<${kx_optimised}:_FORTIFY_SOURCE=2>")
  endif()
  target_link_options(kx_hardening INTERFACE "$<${kx_optimised}:LINKER:-z,relro,-z,now>")
  unset(kx_optimised)
endif()
