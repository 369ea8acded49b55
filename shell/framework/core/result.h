#pragma once
// Success-or-error values for framework operations that report failure instead of throwing.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace zf {

struct Error {
    std::string message;
};

// The outcome of an operation that yields nothing: success, or an error.
class [[nodiscard]] Status {
  public:
    Status() = default;
    Status(Error e) : error_(std::move(e)) {}
    static Status ok() { return {}; }
    bool is_ok() const { return !error_; }
    explicit operator bool() const { return is_ok(); }
    const std::string& message() const { return error_->message; }

  private:
    std::optional<Error> error_;
};

// A value, or the error that prevented it.
template <class T>
class [[nodiscard]] Expected {
  public:
    Expected(T value) : v_(std::move(value)) {}
    Expected(Error e) : v_(std::move(e)) {}
    bool has_value() const { return v_.index() == 0; }
    explicit operator bool() const { return has_value(); }
    T& value() & { return std::get<0>(v_); }
    T&& value() && { return std::get<0>(std::move(v_)); }
    const T& value() const& { return std::get<0>(v_); }
    T* operator->() { return &value(); }
    const std::string& error() const { return std::get<1>(v_).message; }

  private:
    std::variant<T, Error> v_;
};

}  // namespace zf
