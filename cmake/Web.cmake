# The browser build (emcmake): the libraries come from the prefix scripts/web builds them into, header-only ones
# from the host's Debian packages linked there, under the same target names as the desktop build, so the modules
# name their dependencies once.
set(MELTFIRE_WEB_PREFIX "" CACHE PATH "Where scripts/web installed the libraries built for the browser")
if(NOT IS_DIRECTORY "${MELTFIRE_WEB_PREFIX}/lib")
  message(FATAL_ERROR "MELTFIRE_WEB_PREFIX does not hold the browser's libraries; build with scripts/web")
endif()
set(web_include ${MELTFIRE_WEB_PREFIX}/include)
set(web_lib ${MELTFIRE_WEB_PREFIX}/lib)

function(web_target name)
  cmake_parse_arguments(T "" "" "INCLUDES;LIBS;DEFINES;OPTIONS" ${ARGN})
  add_library(${name} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${T_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${T_LIBS}" INTERFACE_COMPILE_DEFINITIONS "${T_DEFINES}"
    INTERFACE_LINK_OPTIONS "${T_OPTIONS}")
endfunction()

web_target(SQLite::SQLite3 INCLUDES ${web_include} LIBS ${web_lib}/libsqlite3.a)
web_target(nlohmann_json::nlohmann_json INCLUDES ${web_include})
web_target(fmt::fmt INCLUDES ${web_include} DEFINES FMT_HEADER_ONLY)
web_target(glm::glm INCLUDES ${web_include})
web_target(CLI11::CLI11 INCLUDES ${web_include})
# SDL's sound calls these page functions; the list goes through a file, as a shell would eat its dollar signs.
file(WRITE ${CMAKE_BINARY_DIR}/sdl_page_functions.json "[\"$autoResumeAudioContext\", \"$dynCall\"]")
web_target(SDL2::SDL2 INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2.a
  OPTIONS -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_BINARY_DIR}/sdl_page_functions.json)
web_target(SDL2_mixer::SDL2_mixer INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2_mixer.a SDL2::SDL2)
web_target(PkgConfig::BULLET INCLUDES ${web_include}/bullet
  LIBS ${web_lib}/libBulletDynamics.a ${web_lib}/libBulletCollision.a ${web_lib}/libLinearMath.a)
web_target(PkgConfig::EPOXY OPTIONS -sFULL_ES3=1 -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2)
web_target(PkgConfig::IMGUI INCLUDES ${web_include}/imgui LIBS ${web_lib}/libimgui.a SDL2::SDL2)
web_target(PkgConfig::STB INCLUDES ${web_include}/stb LIBS ${web_lib}/libstb.a)
# The browser's mixer decodes OGG with the stb_vorbis it carries; sounds are checked with the same one.
web_target(PkgConfig::VORBIS INCLUDES ${web_include}/stb LIBS SDL2_mixer::SDL2_mixer)
web_target(TinyGLTF::TinyGLTF INCLUDES ${web_include} LIBS ${web_lib}/libtinygltf.a PkgConfig::STB)
set(RECAST_INCLUDE_DIR ${web_include}/recastnavigation)
set(RECAST_LIBRARY ${web_lib}/libRecast.a)
set(DETOUR_LIBRARY ${web_lib}/libDetour.a)

# Modules reach some header-only libraries without naming them, as the host finds those in its system folders.
include_directories(${web_include})

# C++20 pieces the browser's standard library lacks, under their standard names.
include_directories(BEFORE ${PROJECT_SOURCE_DIR}/ember/platform/compat)
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)

# The page: meltfire.js, .wasm and .data (the content tree and the font) next to index.html in the build folder,
# with what makes it installable and playable offline; the target web_page finishes it (cmake/WebPage.cmake).
function(meltfire_web_page target)
  set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
  file(GLOB_RECURSE content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
  set(shell ${PROJECT_SOURCE_DIR}/app/web)
  set_target_properties(${target} PROPERTIES SUFFIX .js RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}
    LINK_DEPENDS "${content};${shell}/saves.js")
  target_compile_definitions(${target} PRIVATE MELTFIRE_DEFAULT_CONTENT_DIR="/content")
  target_link_options(${target} PRIVATE -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864 -lidbfs.js
    "SHELL:-sEXPORTED_RUNTIME_METHODS=[\"FS\",\"UTF8ToString\"]"
    "SHELL:--pre-js ${shell}/saves.js"
    "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
    "SHELL:--preload-file ${font}@${font}")
  set(page_files index.html sw.js manifest.webmanifest icon-192.png icon-512.png)
  list(TRANSFORM page_files PREPEND ${shell}/)
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/web_page.stamp)
  add_custom_command(OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DWEB=${CMAKE_BINARY_DIR} -DSHELL=${shell} -P ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${target} ${page_files} ${PROJECT_SOURCE_DIR}/cmake/WebPage.cmake
    COMMENT "Finishing the page: offline worker and compressed copies" VERBATIM)
  add_custom_target(web_page ALL DEPENDS ${stamp})
endfunction()
