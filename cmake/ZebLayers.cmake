# The layer rules, checked once every target exists (zeb_check_layers at the
# end of the top CMakeLists.txt). Links are followed through LINK_LIBRARIES
# and INTERFACE_LINK_LIBRARIES of our own targets, so an indirect link
# breaks a rule as surely as a direct one. A link to one of our names that is
# no target (a renamed or dropped target) fails the configure too, instead
# of turning into a silent -l flag.
set_property(GLOBAL PROPERTY ZEB_CORE_TARGETS "")

# Core layers must stay free of widgets so that their tests need no display.
function(zeb_core_target name)
    set_property(GLOBAL APPEND PROPERTY ZEB_CORE_TARGETS ${name})
endfunction()

# The installer's layers, named by their folder below install/: a stack of
# its own on the platform layer, its dialog above the display-free
# interpreter (lauf, with the commands of befehle/).
set(ZEB_INSTALLER_RANKS
    install/szdd=1 install/laufwerke=1 install/texte=1 install/dll=1 install/testing=1
    install/skript=2 install/menue=2 install/compress=2
    install/lauf=3 install/scramble=3
    install/system=4
    install/batch=5 install/gui=5
    install/dialogmodul=6 install/sitzungsmodul=6 install/app=6
    install/medium=7)

# Layer of a folder, bottom to top, and its stack (program or installer);
# folders outside both (tools, data, bench, e2e) have none.
function(zeb_layer_rank dir out)
    file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${dir})
    string(REGEX REPLACE "/.*" "" top "${rel}")
    set(ranks platform=0 inputhook=1 monitor=1 verlauf=2 exercises=3 dialogs=4 app=5)
    set(stack program)
    if(top STREQUAL "install")
        string(REGEX MATCH "^install/[^/]+" unter "${rel}")
        if(unter)
            set(top ${unter})
        endif()
        set(ranks ${ZEB_INSTALLER_RANKS})
        set(stack installer)
    endif()
    set(rank "")
    foreach(pair IN LISTS ranks)
        string(REPLACE "=" ";" kv ${pair})
        list(GET kv 0 k)
        list(GET kv 1 v)
        if(top STREQUAL k)
            set(rank ${v})
        endif()
    endforeach()
    set(${out} "${rank}" PARENT_SCOPE)
    set(${out}_folder "${top}" PARENT_SCOPE)
    set(${out}_stack "${stack}" PARENT_SCOPE)
endfunction()

function(zeb_is_own_name name out)
    if(name MATCHES "^(zeb_|tastfang$|ZEB_LOHA$)")
        set(${out} TRUE PARENT_SCOPE)
    else()
        set(${out} FALSE PARENT_SCOPE)
    endif()
endfunction()

# Every link item reachable from target; the project's own targets are
# followed further, imported ones (Qt, GTest) are not.
function(zeb_reachable_links target out)
    set(seen "")
    set(todo ${target})
    set(found "")
    while(todo)
        list(POP_FRONT todo t)
        if(t IN_LIST seen)
            continue()
        endif()
        list(APPEND seen ${t})
        foreach(prop LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
            get_target_property(libs ${t} ${prop})
            if(NOT libs)
                continue()
            endif()
            foreach(l IN LISTS libs)
                # Static libraries record private links as $<LINK_ONLY:x>.
                string(REGEX REPLACE "^\\$<LINK_ONLY:(.*)>$" "\\1" l "${l}")
                if(l MATCHES "^\\$<" OR l MATCHES "^-")
                    continue()
                endif()
                zeb_is_own_name(${l} own)
                if(own AND NOT TARGET ${l})
                    message(FATAL_ERROR "${t} links ${l}, which is no target (renamed or dropped?)")
                endif()
                list(APPEND found ${l})
                if(TARGET ${l})
                    get_target_property(imported ${l} IMPORTED)
                    if(NOT imported)
                        list(APPEND todo ${l})
                    endif()
                endif()
            endforeach()
        endforeach()
    endwhile()
    list(REMOVE_DUPLICATES found)
    set(${out} "${found}" PARENT_SCOPE)
endfunction()

function(zeb_targets_in dir out)
    get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
    get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    foreach(sub IN LISTS subdirs)
        zeb_targets_in(${sub} more)
        list(APPEND targets ${more})
    endforeach()
    set(${out} "${targets}" PARENT_SCOPE)
endfunction()

function(zeb_check_layers)
    get_property(cores GLOBAL PROPERTY ZEB_CORE_TARGETS)
    foreach(t IN LISTS cores)
        if(NOT TARGET ${t})
            message(FATAL_ERROR "core target ${t} was declared but does not exist")
        endif()
        zeb_reachable_links(${t} libs)
        foreach(l IN LISTS libs)
            if(l MATCHES "^Qt6::(Widgets|Gui)$" OR l MATCHES "^zeb_.*_gui" OR l STREQUAL "zeb_dialogs")
                message(FATAL_ERROR "core target ${t} must not link ${l}, directly or through another target")
            endif()
        endforeach()
    endforeach()

    # Every target of the program's and the installer's folders links only
    # layers below its own or targets of its own folder; tests count with
    # their folder. The two stacks share only the platform layer.
    zeb_targets_in(${PROJECT_SOURCE_DIR} all)
    foreach(t IN LISTS all)
        get_target_property(dir ${t} SOURCE_DIR)
        zeb_layer_rank(${dir} rank)
        zeb_reachable_links(${t} libs)
        if(rank STREQUAL "")
            if(rank_stack STREQUAL "installer")
                message(FATAL_ERROR "${t} lies in ${rank_folder}, which has no layer: give it a rank in "
                                    "ZEB_INSTALLER_RANKS (cmake/ZebLayers.cmake)")
            endif()
            continue()
        endif()
        foreach(l IN LISTS libs)
            zeb_is_own_name(${l} own)
            if(NOT own)
                continue()
            endif()
            get_target_property(ldir ${l} SOURCE_DIR)
            zeb_layer_rank(${ldir} lrank)
            if(lrank_folder STREQUAL rank_folder)
                continue()
            endif()
            if(NOT lrank_stack STREQUAL rank_stack AND NOT lrank_folder STREQUAL "platform")
                message(FATAL_ERROR "${t} (${rank_folder}) must not link ${l} (${lrank_folder}): "
                                    "the program and the installer share only the platform layer")
            endif()
            if(lrank STREQUAL "" OR NOT lrank LESS rank)
                message(FATAL_ERROR "${t} (layer ${rank}) must not link ${l} (layer ${lrank}): "
                                    "a layer depends only on the layers below it")
            endif()
        endforeach()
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
