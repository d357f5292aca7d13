# The window "Statistik" opened over 400 days of minutes.
add_executable(bench_statistik ${CMAKE_CURRENT_LIST_DIR}/statistik_bench.cpp)
target_link_libraries(bench_statistik PRIVATE zeb_verlauf Qt6::Widgets)
add_dependencies(bench_statistik zeb_statistik)
