# Run by cpack before it installs what it packages: the game is built in the
# folder cpack runs in, so that a package is never made of a program that
# is missing or older than its sources.
execute_process(COMMAND ${CPACK_VEDEDUDA_CMAKE} --build ${CPACK_VEDEDUDA_BUILD_DIR} --target vededuda
                RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "The game could not be built in ${CPACK_VEDEDUDA_BUILD_DIR}: "
    "run `make package` in the source folder, which also installs what the build needs.")
endif()
