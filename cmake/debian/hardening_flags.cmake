# The distribution's hardening flags, as dpkg-buildflags gives them to every
# Debian package with all hardening features on: fortified C library calls,
# stack protector, format string checks, read-only relocations bound at
# start-up, and position-independent executables. Only the hardening part is
# taken (what "hardening=+all" adds over "hardening=-all"); the optimisation
# level stays the build type's. Sanitizer builds go without: fortified calls
# bypass some of AddressSanitizer's checks.
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
set(hardening_default OFF)
if(DPKG_BUILDFLAGS AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize")
  set(hardening_default ON)
endif()
option(RTE_HARDENING "Compile and link with the distribution's hardening flags (dpkg-buildflags)" ${hardening_default})

if(RTE_HARDENING)
  if(NOT DPKG_BUILDFLAGS)
    message(FATAL_ERROR "RTE_HARDENING braucht dpkg-buildflags (Paket dpkg-dev)")
  endif()
  function(hardening_flags kind out)
    foreach(setting IN ITEMS +all -all)
      execute_process(
        COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=${setting} ${DPKG_BUILDFLAGS} --get ${kind}
        OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
      separate_arguments(flags${setting} UNIX_COMMAND "${flags}")
    endforeach()
    set(hardening ${flags+all})
    if(flags-all)
      list(REMOVE_ITEM hardening ${flags-all})
    endif()
    set(${out} ${hardening} PARENT_SCOPE)
  endfunction()
  hardening_flags(CPPFLAGS hardening_cppflags)
  hardening_flags(CXXFLAGS hardening_cxxflags)
  hardening_flags(LDFLAGS hardening_ldflags)
  add_compile_options(${hardening_cppflags} ${hardening_cxxflags})
  add_link_options(${hardening_ldflags})

  # The compiler may build position-independent executables by default;
  # this says so whatever its default.
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  list(JOIN hardening_cppflags " " shown_cppflags)
  list(JOIN hardening_cxxflags " " shown_cxxflags)
  list(JOIN hardening_ldflags " " shown_ldflags)
  message(STATUS "Härtung: ${shown_cppflags} ${shown_cxxflags} ${shown_ldflags}, PIE")
endif()
