# Writes one entry point of the npm package: web/src/core.js followed by the
# tail of its module kind (esm-tail.js or cjs-tail.js). The ES module's named
# exports are the keys of core.js's `api` object, so the two kinds export
# the same names. KIND d.mts and d.cts write the declarations of each kind
# from web/src/lexivor.d.ts: the CommonJS ones are the same declarations in
# a namespace that the module is (export =).
#   cmake -DSOURCE=web/src -DKIND=esm|cjs|d.mts|d.cts -DOUT=... -P web/assemble.cmake
if(KIND MATCHES "^d\\.")
  file(READ "${SOURCE}/lexivor.d.ts" declarations)
  if(KIND STREQUAL "d.cts")
    string(FIND "${declarations}" "// @ES-MODULE" end)
    string(SUBSTRING "${declarations}" 0 ${end} declarations)
    string(REPLACE "export declare " "export " declarations "${declarations}")
    set(declarations "declare namespace lexivor {\n${declarations}type LexivorApi = typeof lexivor;\n}\nexport = lexivor;\n")
  endif()
  file(WRITE "${OUT}.part" "// Made from web/src/lexivor.d.ts.\n${declarations}")
  file(RENAME "${OUT}.part" "${OUT}")
  return()
endif()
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
