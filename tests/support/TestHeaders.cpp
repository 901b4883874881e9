// The test programs' precompiled header is built with this source's
// target (cmake/Hollin.cmake: hollin_test_headers); it holds nothing itself.
