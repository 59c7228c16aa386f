# The README tells where `make` leaves the command-line tool: the place the
# build really puts it, under the default build folder build/.
# Usage: cmake -DREADME=... -DTOOL=<built tool> -DBUILD_DIR=... -P readme_names_the_tool.cmake
file(RELATIVE_PATH tool "${BUILD_DIR}" "${TOOL}")
file(READ "${README}" text)
string(FIND "${text}" "build/${tool}" at)
if(at LESS 0)
  message(FATAL_ERROR "The README does not say that the tool is at build/${tool}")
endif()
