#pragma once

#include <string>
#include <utility>
#include <variant>

namespace keyloom {

// The one outcome shape of core: a status, a one-line message, a line and a payload.
//
// Each domain keeps its own Status enum, whose first enumerator (value 0) means success: the
// windows choose their headline by it. The message is one line a user may see (a file's name, a
// bad record's line); where a window builds its text from the payload instead (the unmapped
// characters of a macro, the box behind a bad RGB delay, the dropped static macros), the message
// stays empty and the payload says it all. line is 1-based where a parser names a line of a
// file, else 0 (a domain that counts otherwise says so beside its alias). The payload is what a
// successful call gives back, and what a refusal names beyond the message.
template <class Status, class Value = std::monostate>
struct Result {
    using Code = Status;

    Status status{};
    std::string message;
    int line = 0;
    Value value{};

    bool ok() const { return status == Status{}; }

    static Result Success(Value value = {}) { return {Status{}, {}, 0, std::move(value)}; }
    static Result Failure(Status status, std::string message = {}, int line = 0, Value value = {}) {
        return {status, std::move(message), line, std::move(value)};
    }
    // Status, message and line of another result of the same domain, with this payload: for a
    // step that passes on the outcome of a step below it.
    template <class OtherValue>
    static Result From(const Result<Status, OtherValue>& other, Value value = {}) {
        return {other.status, other.message, other.line, std::move(value)};
    }
    // The same into this result, whose payload stays.
    template <class OtherValue>
    Result& Take(const Result<Status, OtherValue>& other) {
        status = other.status;
        message = other.message;
        line = other.line;
        return *this;
    }
};

}  // namespace keyloom
