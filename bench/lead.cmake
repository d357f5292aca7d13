# The bare reference program and the tools the measuring scripts use.
add_executable(bench_bare_qt ${CMAKE_CURRENT_LIST_DIR}/bare_qt.cpp)
target_link_libraries(bench_bare_qt PRIVATE Qt6::Widgets)
add_executable(bench_mapwait ${CMAKE_CURRENT_LIST_DIR}/mapwait.cpp)
target_link_libraries(bench_mapwait PRIVATE PkgConfig::X11DEPS)
target_compile_options(bench_mapwait PRIVATE -Wno-conversion)
