// A static event: a class-level list of callbacks with typed arguments. Raising calls a
// copy of the list taken when the raise began, so a handler may subscribe or unsubscribe
// while it runs (the change counts from the next raise); with no subscriber raising does
// nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = std::uint64_t;

  Token subscribe(Handler h) {
    Token t = next_++;
    handlers_.push_back({t, std::move(h)});
    return t;
  }
  void unsubscribe(Token t) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it) {
      if (it->first == t) {
        handlers_.erase(it);
        return;
      }
    }
  }
  void raise(Args... args) const {
    if (handlers_.empty()) return;
    auto copy = handlers_;
    for (auto& entry : copy) entry.second(args...);
  }
  std::size_t subscriberCount() const { return handlers_.size(); }
  void clear() { handlers_.clear(); }

 private:
  std::vector<std::pair<Token, Handler>> handlers_;
  Token next_ = 1;
};

}  // namespace engine
