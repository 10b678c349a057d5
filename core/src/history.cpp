#include "motoquill/history.hpp"

#include <utility>

namespace motoquill {

namespace {

// Roughly what a value holds in memory; only the budget's order of magnitude matters.
std::size_t weight(const Value& v) {
    constexpr std::size_t kNode = 32;
    if (v.is_string()) return kNode + v.get_ref<const std::string&>().size();
    std::size_t total = kNode;
    if (v.is_object())
        for (const auto& [name, member] : v.items()) total += name.size() + weight(member);
    else if (v.is_array())
        for (const Value& item : v) total += weight(item);
    return total;
}

std::size_t weight(const Step& step) {
    std::size_t total = 0;
    for (const Step::FieldChange& c : step.fields) total += weight(c.before) + weight(c.after);
    for (const Step::ExtraChange& c : step.extras)
        total += c.name.size() + (c.before ? weight(*c.before) : 0) + weight(c.after);
    return total;
}

}  // namespace

void History::record(Step step) {
    endTypingRun();
    if (!step.empty()) push(std::move(step));
}

void History::recordTyping(Field f, const Value& before, const Value& after) {
    if (typing_ == f) {
        Step::FieldChange& run = undo_.back().fields.front();
        const std::size_t old = weight(run.after), now = weight(after);
        run.after = after;
        bytes_ = bytes_ - old + now;
        undoBytes_.back() = undoBytes_.back() - old + now;
        trim();
        return;
    }
    endTypingRun();
    Step step;
    step.fields.push_back({f, before, after});
    push(std::move(step));
    typing_ = f;
}

void History::endTypingRun() {
    if (!typing_) return;
    typing_.reset();
    const Step::FieldChange& run = undo_.back().fields.front();
    if (!sameValue(run.before, run.after)) return;
    bytes_ -= undoBytes_.back();
    undo_.pop_back();
    undoBytes_.pop_back();
}

bool History::canUndo() const {
    if (undo_.empty()) return false;
    if (undo_.size() > 1 || !typing_) return true;
    const Step::FieldChange& run = undo_.back().fields.front();
    return !sameValue(run.before, run.after);
}

namespace {

// Moves the newest step of one side, with its weight, to the other; nullptr when there is none.
template <class From, class FromBytes, class To, class ToBytes>
const Step* moveNewest(From& from, FromBytes& fromBytes, To& to, ToBytes& toBytes) {
    if (from.empty()) return nullptr;
    to.push_back(std::move(from.back()));
    toBytes.push_back(fromBytes.back());
    from.pop_back();
    fromBytes.pop_back();
    return &to.back();
}

}  // namespace

const Step* History::undo() {
    endTypingRun();
    return moveNewest(undo_, undoBytes_, redo_, redoBytes_);
}

const Step* History::redo() {
    endTypingRun();
    return moveNewest(redo_, redoBytes_, undo_, undoBytes_);
}

void History::clear() {
    undo_.clear();
    redo_.clear();
    undoBytes_.clear();
    redoBytes_.clear();
    bytes_ = 0;
    typing_.reset();
}

void History::push(Step step) {
    for (std::size_t b : redoBytes_) bytes_ -= b;
    redo_.clear();
    redoBytes_.clear();
    const std::size_t w = weight(step);
    undo_.push_back(std::move(step));
    undoBytes_.push_back(w);
    bytes_ += w;
    trim();
}

// The newest step always stays, however large.
void History::trim() {
    while (undo_.size() > 1 && (undo_.size() > kMaxSteps || bytes_ > kMaxBytes)) {
        bytes_ -= undoBytes_.front();
        undo_.pop_front();
        undoBytes_.pop_front();
    }
}

}  // namespace motoquill
