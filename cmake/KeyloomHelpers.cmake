# keyloom_embed_texts(<target> <namespace> <function> <files...>)
# Generates a source file that holds each file's text as a string literal and a lookup
# function `std::string_view <namespace>::<function>(std::string_view name)` (the file's
# base name, "" when unknown), plus `std::vector<std::string_view> <function>Names()`.
function(keyloom_embed_texts target ns func)
    set(out "${CMAKE_CURRENT_BINARY_DIR}/${func}_embedded.cpp")
    add_custom_command(
        OUTPUT "${out}"
        COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DNS=${ns} -DFUNC=${func}
                "-DFILES=${ARGN}" -P "${PROJECT_SOURCE_DIR}/cmake/EmbedTexts.cmake"
        DEPENDS ${ARGN} "${PROJECT_SOURCE_DIR}/cmake/EmbedTexts.cmake"
        COMMENT "Embedding ${func} texts"
        VERBATIM)
    target_sources(${target} PRIVATE "${out}")
endfunction()

# keyloom_add_gtest(<name> SOURCES ... LIBS ... [QT])
# One test executable, its cases registered with CTest one by one.
function(keyloom_add_gtest name)
    cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gmock)
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
    target_compile_definitions(${name} PRIVATE KEYLOOM_SOURCE_ROOT="${PROJECT_SOURCE_DIR}")
    if(NOT ARG_QT)
        target_link_libraries(${name} PRIVATE GTest::gtest_main)
    endif()
    set(env "LC_ALL=C.UTF-8")
    if(ARG_QT)
        list(APPEND env "QT_QPA_PLATFORM=offscreen")
    endif()
    if(CMAKE_CROSSCOMPILING)
        # Under an emulator (wine) a program starts slowly: once for all its cases.
        add_test(NAME ${name} COMMAND ${name})
        set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}")
    else()
        gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${env}")
    endif()
endfunction()
