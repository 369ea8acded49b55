#pragma once
// A small check runner for the programs that run under Wine, where GoogleTest is not built:
// each failed check is printed with what was seen, and the last line counts both outcomes.

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <thread>

class Checks {
  public:
    void expect(bool ok, std::string_view what, const std::string& seen = {}) {
        if (ok) {
            ++passed_;
            return;
        }
        ++failed_;
        std::printf("FAILED: %.*s%s%s\n", static_cast<int>(what.size()), what.data(),
                    seen.empty() ? "" : "; saw: ", seen.c_str());
    }

    void expect_equal(const std::string& seen, const std::string& wanted, std::string_view what) {
        expect(seen == wanted, what, seen + " (wanted " + wanted + ")");
    }

    // The summary line the driver script reads; exit codes are cut to 8 bits under Wine.
    int finish() const {
        std::printf("%d passed, %d failed\n", passed_, failed_);
        std::fflush(stdout);
        return failed_ == 0 ? 0 : 1;
    }

  private:
    int passed_ = 0;
    int failed_ = 0;
};

// Start and stop return while the service is still pending: whether the condition comes to hold
// within ten seconds.
template <class Condition>
bool eventually(Condition holds) {
    for (int i = 0; i < 200; ++i) {
        if (holds()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}
