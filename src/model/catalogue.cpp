#include "model/catalogue.h"

#include <array>

#include "model/range.h"

namespace ruko {

const Str& TaskTypeNames(int type) {
    // Converted once: every screen and every sheet asks for its name.
    static const std::array<Str, kTypeCount> names = [] {
        std::array<Str, kTypeCount> n;
        for (std::size_t i = 0; i < n.size(); ++i) n[i] = W(kTaskCatalogueTable[i].nameUtf8);
        return n;
    }();
    TaskCatalogue(type);  // range check first
    return names[static_cast<std::size_t>(type - 1)];
}

}  // namespace ruko
