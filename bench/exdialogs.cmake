# Switching exercises in the exercise dialog, pictures included.
add_executable(bench_exdialogs ${CMAKE_CURRENT_LIST_DIR}/exdialogs_bench.cpp)
target_link_libraries(bench_exdialogs PRIVATE zeb_exercises_gui benchmark::benchmark)
