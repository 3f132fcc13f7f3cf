# A Windows build cross-compiled on Linux (MinGW-w64): the header-only libraries come with their
# headers alone (the folder /usr/include itself holds Linux headers that must not shadow
# MinGW's), and GoogleTest is compiled from its source with the cross compiler.
# windows.h without its min and max macros and the rarely used parts.
add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN)
# Every program carries MinGW's C++ runtime and thread library: it runs from any folder (and
# under wine) without DLLs beside it.
add_link_options(-static)

set(KEYLOOM_HOST_INCLUDE /usr/include CACHE PATH
    "Folder of the host's nlohmann/ and CLI/ headers for a Windows cross build")
set(KEYLOOM_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest's source")
set(staging ${CMAKE_BINARY_DIR}/windows-headers)
file(MAKE_DIRECTORY ${staging}/include)
foreach(entry nlohmann_json:nlohmann:nlohmann_json CLI11:CLI:CLI11)
    string(REPLACE ":" ";" entry ${entry})
    list(GET entry 0 package)
    list(GET entry 1 folder)
    list(GET entry 2 target)
    file(CREATE_LINK ${KEYLOOM_HOST_INCLUDE}/${folder} ${staging}/include/${folder} SYMBOLIC)
    file(WRITE ${staging}/${package}/${package}Config.cmake
         "if(NOT TARGET ${target}::${target})\n"
         "    add_library(${target}::${target} INTERFACE IMPORTED)\n"
         "    set_target_properties(${target}::${target} PROPERTIES\n"
         "        INTERFACE_INCLUDE_DIRECTORIES ${staging}/include)\n"
         "endif()\n")
    set(${package}_DIR ${staging}/${package} CACHE PATH "" FORCE)
endforeach()

# Tests run under wine: ctest starts them through it, in a prefix of their own.
find_program(KEYLOOM_WINE NAMES wine64 wine PATHS /usr/lib/wine NO_CMAKE_FIND_ROOT_PATH)
if(KEYLOOM_WINE AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
    set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_SOURCE_DIR}/tests/windows/wine-run.sh)
endif()
