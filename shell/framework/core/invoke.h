#pragma once
// The answer channel of one command call from a page.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace zf {

// A backend's way back to the page that sent a command. Called on the main thread only, and at
// most once.
class PageReply {
  public:
    virtual ~PageReply() = default;
    // `json` is JSON text; the page's promise resolves with its parsed value.
    virtual void resolve(std::string json) = 0;
    // The page's promise rejects with `error`.
    virtual void reject(std::string error) = 0;
};

// Answers a page's call exactly once: the first answer goes to the page, later ones are ignored.
// Copies share the call; usable from any thread, the answer travels through the main thread.
class InvokeResolver {
  public:
    using Poster = std::function<bool(std::function<void()>)>;
    InvokeResolver(std::shared_ptr<PageReply> reply, Poster post_to_main);

    void resolve(std::string json) const { answer(true, std::move(json)); }
    void reject(std::string error) const { answer(false, std::move(error)); }
    bool answered() const { return state_->answered.load(); }

  private:
    struct State {
        std::shared_ptr<PageReply> reply;
        Poster post;
        std::atomic<bool> answered{false};
    };
    void answer(bool ok, std::string text) const;
    std::shared_ptr<State> state_;
};

}  // namespace zf
