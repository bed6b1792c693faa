# Finishes the page in the browser build's folder, after each link of the game: the shell's files beside the game's,
# the offline worker written with this build's version (a digest of every file it keeps) and file list, and a gzip
# and a brotli copy beside each file a browser downloads, as a deployment serves them.
#   cmake -DWEB=<build folder> -DSHELL=<app/web> -P cmake/WebPage.cmake
foreach(file index.html manifest.webmanifest icon-192.png icon-512.png)
  file(COPY_FILE ${SHELL}/${file} ${WEB}/${file} ONLY_IF_DIFFERENT)
endforeach()

set(kept index.html meltfire.js meltfire.wasm meltfire.data manifest.webmanifest icon-192.png icon-512.png)
set(digests "")
set(names "'./'")
foreach(file ${kept})
  file(SHA256 ${WEB}/${file} digest)
  string(APPEND digests ${digest})
  string(APPEND names ", '${file}'")
endforeach()
string(SHA256 version "${digests}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${SHELL}/sw.js worker)
string(REPLACE "@VERSION@" ${version} worker "${worker}")
string(REPLACE "@FILES@" "${names}" worker "${worker}")
file(WRITE ${WEB}/sw.js.new "${worker}")
file(COPY_FILE ${WEB}/sw.js.new ${WEB}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${WEB}/sw.js.new)

# Images are compressed already.
find_program(BROTLI brotli)
foreach(file index.html meltfire.js meltfire.wasm meltfire.data manifest.webmanifest sw.js)
  set(source ${WEB}/${file})
  if(NOT EXISTS ${source}.gz OR ${source} IS_NEWER_THAN ${source}.gz)
    # Without the name and time in the header, the same file compresses to the same bytes.
    execute_process(COMMAND gzip -9 -n -k -f ${source} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  if(BROTLI AND (NOT EXISTS ${source}.br OR ${source} IS_NEWER_THAN ${source}.br))
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${source} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
if(NOT BROTLI)
  message(STATUS "brotli is not installed: the page is offered with gzip only (scripts/web installs brotli)")
endif()
