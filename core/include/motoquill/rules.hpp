// The selection rules by identity: the one table through which every rule is applied.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace motoquill {

enum class RuleArgument {
    Choice,   // an option identifier, or null where the field allows it
    Boolean,  // a check box's new state
};

enum class Rule : std::size_t {
#define MQ_RULE(name, argument) name,
#include "motoquill/rules.inc"
#undef MQ_RULE
};

struct RuleSpec {
    std::string_view name;
    RuleArgument argument;
};

inline constexpr std::array kRules{
#define MQ_RULE(name, argument) RuleSpec{#name, RuleArgument::argument},
#include "motoquill/rules.inc"
#undef MQ_RULE
};

constexpr const RuleSpec& spec(Rule r) { return kRules[static_cast<std::size_t>(r)]; }

// For callers that name rules in text (the page); nullopt for a name that is no rule.
std::optional<Rule> ruleByName(std::string_view name);

}  // namespace motoquill
