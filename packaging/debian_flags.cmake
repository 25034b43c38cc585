# Debian's hardening flags, as dpkg-buildflags gives them with every
# hardening feature on: fortified functions, the stack protector, a
# read-only relocation table bound at start (relro and now), and PIE, which
# Debian's compiler makes by default. The packager's own DEB_*FLAGS_APPEND
# settings are honoured, as dpkg-buildflags honours them. Included before
# any target is made, so every program of the build gets them.
find_program(VEDEDUDA_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT VEDEDUDA_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "This build takes Debian's hardening flags from dpkg-buildflags: install "
    "the Debian package dpkg-dev (sh tools/deps.sh game), or configure with "
    "-DVEDEDUDA_DEBIAN_FLAGS=OFF.")
endif()

function(vededuda_debian_flags kind out)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${VEDEDUDA_DPKG_BUILDFLAGS} --get ${kind}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}  # the source folder is mapped to "." in debug data
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

vededuda_debian_flags(CPPFLAGS cppflags)
vededuda_debian_flags(CXXFLAGS cxxflags)
vededuda_debian_flags(LDFLAGS ldflags)
# Before the build type's own flags, so that its optimisation level stands.
string(PREPEND CMAKE_CXX_FLAGS "${cppflags} ${cxxflags} ")
foreach(kind IN ITEMS EXE SHARED MODULE)
  string(PREPEND CMAKE_${kind}_LINKER_FLAGS "${ldflags} ")
endforeach()
message(STATUS "Debian hardening flags: ${cppflags} ${cxxflags} ${ldflags}")
