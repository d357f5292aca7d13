# The exercise catalogue: loading 500 exercises in 10 groups.
add_executable(bench_catalogue ${CMAKE_CURRENT_LIST_DIR}/catalogue_load.cpp)
target_link_libraries(bench_catalogue PRIVATE zeb_exercises benchmark::benchmark benchmark::benchmark_main)
