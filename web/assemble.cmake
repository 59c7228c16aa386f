# Writes one entry point of the npm package: web/src/core.js followed by the
# tail of its module kind (esm-tail.js or cjs-tail.js). The ES module's named
# exports are the keys of core.js's `api` object, so the two kinds export
# the same names.
#   cmake -DSOURCE=web/src -DKIND=esm|cjs -DOUT=lexivor.mjs -P web/assemble.cmake
file(READ "${SOURCE}/core.js" core)
file(READ "${SOURCE}/${KIND}-tail.js" tail)
if(KIND STREQUAL "esm")
  if(NOT core MATCHES "\nconst api = Object.freeze\\({([^}]*)}\\);")
    message(FATAL_ERROR "core.js has no `const api = Object.freeze({...});`")
  endif()
  string(REGEX REPLACE "[ \t\r\n]+" "" names "${CMAKE_MATCH_1}")
  string(REGEX REPLACE ",$" "" names "${names}")
  string(REPLACE "," ", " names "${names}")
  set(LXV_NAMED_EXPORTS "export { ${names} };")
  string(CONFIGURE "${tail}" tail @ONLY)
endif()
file(WRITE "${OUT}.part" "// Made from web/src/core.js and web/src/${KIND}-tail.js.\n${core}${tail}")
file(RENAME "${OUT}.part" "${OUT}")
