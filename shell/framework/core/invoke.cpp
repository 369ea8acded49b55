#include "invoke.h"

namespace zf {

InvokeResolver::InvokeResolver(std::shared_ptr<PageReply> reply, Poster post_to_main)
    : state_(std::make_shared<State>()) {
    state_->reply = std::move(reply);
    state_->post = std::move(post_to_main);
}

void InvokeResolver::answer(bool ok, std::string text) const {
    if (state_->answered.exchange(true)) return;
    // Only the first answer gets here, so only it touches the reply.
    auto reply = std::move(state_->reply);
    state_->post([reply, ok, text = std::move(text)]() mutable {
        if (ok)
            reply->resolve(std::move(text));
        else
            reply->reject(std::move(text));
    });
}

}  // namespace zf
