# Core layers must stay free of widgets so that their tests need no display.
set_property(GLOBAL PROPERTY ZEB_CORE_TARGETS "")

function(zeb_core_target name)
    set_property(GLOBAL APPEND PROPERTY ZEB_CORE_TARGETS ${name})
endfunction()

function(zeb_check_layers)
    get_property(cores GLOBAL PROPERTY ZEB_CORE_TARGETS)
    foreach(t IN LISTS cores)
        if(TARGET ${t})
            get_target_property(libs ${t} LINK_LIBRARIES)
            foreach(l IN LISTS libs)
                if(l MATCHES "Qt6::(Widgets|Gui)" OR l MATCHES "zeb_.*_gui" OR l STREQUAL "zeb_dialogs")
                    message(FATAL_ERROR "core target ${t} must not link ${l}")
                endif()
            endforeach()
        endif()
    endforeach()
endfunction()

# One GoogleTest executable per layer; tests find their fixtures through
# ZEB_TEST_DATA and never share a working folder. Each test carries its
# program's name as a label, so a run can pick whole layers.
function(zeb_gtest name)
    cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
    target_compile_definitions(${name} PRIVATE ZEB_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/tests/data")
    gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST
        PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${name})
endfunction()
