// A small native library for the external-call and extension tests: real
// and text functions of several shapes, and initialisation and finalisation entry points that
// count their calls.
#include <cstdio>
#include <cstring>

namespace {
char text_buffer[256];
double init_calls = 0;
double final_calls = 0;
}  // namespace

extern "C" {

double add_reals(double a, double b) { return a + b; }

const char* greet(const char* name) {
    std::snprintf(text_buffer, sizeof text_buffer, "hello, %s", name ? name : "(none)");
    return text_buffer;
}

// (text, real) -> real: the text's length times the real.
double weighted_length(const char* text, double weight) { return (text ? std::strlen(text) : 0) * weight; }

// (real, text, real, text) -> text
const char* join_four(double a, const char* b, double c, const char* d) {
    std::snprintf(text_buffer, sizeof text_buffer, "%g%s%g%s", a, b ? b : "", c, d ? d : "");
    return text_buffer;
}

const char* no_text() { return nullptr; }

double sum5(double a, double b, double c, double d, double e) { return a + b * 10 + c * 100 + d * 1000 + e * 10000; }

double sum16(double a0, double a1, double a2, double a3, double a4, double a5, double a6, double a7, double a8,
             double a9, double a10, double a11, double a12, double a13, double a14, double a15) {
    return a0 + a1 + a2 + a3 + a4 + a5 + a6 + a7 + a8 + a9 + a10 + a11 + a12 + a13 + a14 + a15 * 1000;
}

double ext_init() { return ++init_calls; }
double ext_final() { return ++final_calls; }
double init_count() { return init_calls; }
double final_count() { return final_calls; }
}
