#pragma once
// Success-or-error values for framework operations that report failure instead of throwing.
//
// An error says what kind of failure it is and where in the source it was made, so a log or a
// debugger shows its origin without a search for its text. Reading the value of a failed result,
// or the error of a successful one, is a programming fault: every build stops there and names both
// places. There is no conversion to bool: is_ok() says which side a result holds.

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <version>

#ifdef __cpp_lib_source_location
#include <source_location>
#endif

namespace zf {

// Where in the source a call was made. clang 14, which clang-tidy and the fuzz builds use, does
// not have std::source_location with GCC's library; there a stand-in of the same shape, built on
// the compilers' own location built-ins, takes its place.
#ifdef __cpp_lib_source_location
using SourceLocation = std::source_location;
#else
class SourceLocation {
  public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                            const char* function = __builtin_FUNCTION(),
                                            unsigned line = __builtin_LINE(),
                                            unsigned column = __builtin_COLUMN()) {
        SourceLocation here;
        here.file_ = file;
        here.function_ = function;
        here.line_ = line;
        here.column_ = column;
        return here;
    }
    constexpr const char* file_name() const { return file_; }
    constexpr const char* function_name() const { return function_; }
    constexpr unsigned line() const { return line_; }
    constexpr unsigned column() const { return column_; }

  private:
    const char* file_ = "";
    const char* function_ = "";
    unsigned line_ = 0;
    unsigned column_ = 0;
};
#endif

// Only the kinds that callers tell apart or that say more than the text; the rest is `failed`.
enum class ErrorKind {
    failed,            // the operation did not succeed, for no reason finer than its text
    invalid_argument,  // the caller's input is malformed or missing
    not_found,         // what the call names does not exist (a window, a service, a file)
    refused,           // the caller may not do this: access control, policy, permissions
    platform,          // the system or a library it relies on could not do its part
    io,                // reading, writing or transferring data failed (files, the network)
};

inline const char* error_kind_name(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::failed:
            return "failed";
        case ErrorKind::invalid_argument:
            return "invalid argument";
        case ErrorKind::not_found:
            return "not found";
        case ErrorKind::refused:
            return "refused";
        case ErrorKind::platform:
            return "platform failure";
        case ErrorKind::io:
            return "I/O failure";
    }
    return "unknown";
}

struct Error {
    explicit Error(std::string message, ErrorKind kind = ErrorKind::failed,
                   SourceLocation where = SourceLocation::current())
        : message(std::move(message)), kind(kind), where(where) {}

    std::string message;
    ErrorKind kind;
    SourceLocation where;  // where the error was made
};

// The error as logs and the fatal path show it: its text, its kind and where it was made. A page
// is sent the bare message.
inline std::string describe(const Error& error) {
    return error.message + " (" + error_kind_name(error.kind) + " at " + error.where.file_name() +
           ":" + std::to_string(error.where.line()) + ")";
}

namespace detail {

[[noreturn]] inline void bad_result_read(const char* what, const SourceLocation& read,
                                         const Error* error) {
    std::fprintf(stderr, "%s:%u: %s in %s\n", read.file_name(), static_cast<unsigned>(read.line()),
                 what, read.function_name());
    if (error) std::fprintf(stderr, "the error: %s\n", describe(*error).c_str());
    std::abort();
}

inline void check_read(bool allowed, const char* what, const SourceLocation& read,
                       const Error* error) {
    if (!allowed) bad_result_read(what, read, error);
}

}  // namespace detail

// The outcome of an operation that yields nothing: success, or an error.
class [[nodiscard]] Status {
  public:
    Status() = default;
    Status(Error e) : error_(std::move(e)) {}
    static Status ok() { return {}; }
    bool is_ok() const { return !error_; }
    // Only for a failed status, as is failure().
    const std::string& message(SourceLocation read = SourceLocation::current()) const {
        return failure(read).message;
    }
    // The whole error, to pass on with its kind and origin.
    const Error& failure(SourceLocation read = SourceLocation::current()) const {
        detail::check_read(error_.has_value(), "the error of a successful status was read", read,
                           nullptr);
        return *error_;
    }

  private:
    std::optional<Error> error_;
};

// A value, or the error that prevented it.
template <class T>
class [[nodiscard]] Expected {
  public:
    Expected(T value) : v_(std::move(value)) {}
    Expected(Error e) : v_(std::move(e)) {}
    bool is_ok() const { return v_.index() == 0; }
    // Only for a result that has its value.
    T& value(SourceLocation read = SourceLocation::current()) & {
        check_value(read);
        return std::get<0>(v_);
    }
    T&& value(SourceLocation read = SourceLocation::current()) && {
        check_value(read);
        return std::get<0>(std::move(v_));
    }
    const T& value(SourceLocation read = SourceLocation::current()) const& {
        check_value(read);
        return std::get<0>(v_);
    }
    T* operator->() { return &value(); }
    // Only for a failed result, as is failure().
    const std::string& error(SourceLocation read = SourceLocation::current()) const {
        return failure(read).message;
    }
    // The whole error, to pass on with its kind and origin.
    const Error& failure(SourceLocation read = SourceLocation::current()) const {
        detail::check_read(!is_ok(), "the error of a successful result was read", read, nullptr);
        return std::get<1>(v_);
    }

  private:
    void check_value(const SourceLocation& read) const {
        detail::check_read(is_ok(), "the value of a failed result was read", read,
                           std::get_if<1>(&v_));
    }

    std::variant<T, Error> v_;
};

}  // namespace zf
