// Undo and redo of the record: each completed rule, each import and each run of typing in one
// field is one step. The history is bounded in steps and in the memory its values take.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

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

    // A completed rule or import. It ends any run of typing; an empty step is not recorded.
    void record(Step step);
    // A text write that changed field `f`: it continues the run of typing in `f` (and `before`
    // is not read), or ends the current run and starts a new one.
    void recordTyping(Field f, const Value& before, const Value& after);
    // Ends the current run of typing (a write to another field, the field losing focus).
    // A run that ended where it began is dropped.
    void endTypingRun();
    bool typingIn(Field f) const { return typing_ == f; }

    bool canUndo() const;
    bool canRedo() const { return !redo_.empty(); }

    // The step to undo or redo, moved to the other side; nullptr when there is none.
    // Both end the run of typing first.
    const Step* undo();
    const Step* redo();

    void clear();

private:
    void push(Step step);
    void trim();

    std::deque<Step> undo_;
    std::vector<Step> redo_;
    std::deque<std::size_t> undoBytes_;
    std::vector<std::size_t> redoBytes_;
    std::size_t bytes_ = 0;
    std::optional<Field> typing_;  // the field of the open run, whose step is undo_.back()
};

}  // namespace motoquill
