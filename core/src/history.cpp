#include "motoquill/history.hpp"

#include <algorithm>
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

// A step whose every change ends where it began: what a run that came back leaves.
bool netEmpty(const Step& step) {
    if (!step.extras.empty()) return false;
    for (const Step::FieldChange& c : step.fields)
        if (!sameValue(c.before, c.after)) return false;
    return true;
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
    endRun();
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
    endRun();
    Step step;
    step.fields.push_back({f, before, after});
    push(std::move(step));
    typing_ = f;
}

void History::recordMove(Rule r, Step step) {
    if (moving_ != r) {
        endRun();
        // Even a move that changed nothing opens the run, so the moves after it join it.
        push(std::move(step));
        moving_ = r;
        return;
    }
    std::vector<Step::FieldChange>& run = undo_.back().fields;
    for (Step::FieldChange& c : step.fields) {
        auto known =
            std::find_if(run.begin(), run.end(), [&](const Step::FieldChange& k) { return k.field == c.field; });
        if (known != run.end()) known->after = std::move(c.after);
        else run.push_back(std::move(c));
    }
    reweighNewest();
    trim();
}

void History::endRun() {
    if (!typing_ && !moving_) return;
    typing_.reset();
    moving_.reset();
    Step& run = undo_.back();
    std::erase_if(run.fields, [](const Step::FieldChange& c) { return sameValue(c.before, c.after); });
    if (!run.empty()) {
        reweighNewest();
        return;
    }
    bytes_ -= undoBytes_.back();
    undo_.pop_back();
    undoBytes_.pop_back();
}

bool History::canUndo() const {
    if (undo_.empty()) return false;
    if (undo_.size() > 1 || (!typing_ && !moving_)) return true;
    return !netEmpty(undo_.back());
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
    endRun();
    return moveNewest(undo_, undoBytes_, redo_, redoBytes_);
}

const Step* History::redo() {
    endRun();
    return moveNewest(redo_, redoBytes_, undo_, undoBytes_);
}

void History::clear() {
    undo_.clear();
    redo_.clear();
    undoBytes_.clear();
    redoBytes_.clear();
    bytes_ = 0;
    typing_.reset();
    moving_.reset();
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

void History::reweighNewest() {
    const std::size_t now = weight(undo_.back());
    bytes_ = bytes_ - undoBytes_.back() + now;
    undoBytes_.back() = now;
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
