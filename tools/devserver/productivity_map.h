#pragma once

#include "http_types.h"

#include <optional>
#include <string>
#include <vector>

namespace devserver {

struct ProductivityVerdict {
    std::optional<std::string> category;
    std::string productivityClass; // productive, neutral, unproductive or unclassified
};

// The company's classification of applications and websites, from the seed's "productivity"
// list. A rule matches an identifier equal to it (any case), a subdomain of it, or the same
// program name with ".exe".
class ProductivityMap {
public:
    static ProductivityMap fromSeed(const Json &seed);
    ProductivityVerdict classify(const std::string &identifier) const;

private:
    struct Rule {
        std::string match;
        std::string category;
        std::string productivityClass;
    };
    std::vector<Rule> _rules;
};

} // namespace devserver
