#pragma once
#include <string>

// The two store links: the application's own page (for rating) and the maker's page of other games.
// The host, the developer identifier and the package identifier are settings of the build.
class StoreLinks {
public:
    static std::string AppDetailsUrl();
    static std::string DeveloperPageUrl();
};
