// Undo and redo of the record: each completed rule, each import, each run of typing in one
// field and each run of moves through one choice (arrow keys in an option group) is one step.
// The history is bounded in steps and in the memory its values take.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "motoquill/rules.hpp"
#include "motoquill/settings.hpp"

namespace motoquill {

// What one step changed, as values before and after it.
struct Step {
    struct FieldChange {
        Field field;
        Value before, after;
    };
    struct ExtraChange {
        std::string name;
        std::optional<Value> before;  // nullopt: the step added the member
        Value after;
    };
    std::vector<FieldChange> fields;
    std::vector<ExtraChange> extras;

    bool empty() const { return fields.empty() && extras.empty(); }
};

class History {
public:
    static constexpr std::size_t kMaxSteps = 100;
    // Enough for many imports of large files; the oldest steps go first beyond it.
    static constexpr std::size_t kMaxBytes = std::size_t{32} << 20;

    // A completed rule or import. It ends any open run; an empty step is not recorded.
    void record(Step step);
    // A text write that changed field `f`: it continues the run of typing in `f` (and `before`
    // is not read), or ends the open run and starts a new one.
    void recordTyping(Field f, const Value& before, const Value& after);
    // A completed rule that moved a choice: it joins the run of moves with rule `r` (each field
    // keeps the value from before the run), or ends the open run and starts a new one.
    void recordMove(Rule r, Step step);
    // Ends the open run (a write elsewhere, the control losing focus). A run that ended where
    // it began is dropped, and fields it left as they were are taken out of its step.
    void endRun();
    bool typingIn(Field f) const { return typing_ == f; }
    // The step of the open run of moves, or nullptr.
    const Step* openMove() const { return moving_ ? &undo_.back() : nullptr; }

    bool canUndo() const;
    bool canRedo() const { return !redo_.empty(); }

    // The step to undo or redo, moved to the other side; nullptr when there is none.
    // Both end the open run first.
    const Step* undo();
    const Step* redo();

    void clear();

private:
    void push(Step step);
    void trim();
    void reweighNewest();

    std::deque<Step> undo_;
    std::vector<Step> redo_;
    std::deque<std::size_t> undoBytes_;
    std::vector<std::size_t> redoBytes_;
    std::size_t bytes_ = 0;
    // The open run, at most one of the two, whose step is undo_.back().
    std::optional<Field> typing_;
    std::optional<Rule> moving_;
};

}  // namespace motoquill
