/*
 * Runs the registered benchmarks that the arguments select, with the allocator set up before
 * anything else, and fails on an unknown argument.
 */
#include "desktop/Allocator.h"

#include <benchmark/benchmark.h>

int main(int count, char** arguments) {
    desktop::returnLargeBlocksWhenFreed(); // as the game does
    benchmark::Initialize(&count, arguments);
    if (benchmark::ReportUnrecognizedArguments(count, arguments))
        return EXIT_FAILURE;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
}
