/*
 * Maps each template name to one factory; registering a name again replaces it.
 */
#include "platform/core/Templates.h"

namespace reef {

void TemplateRegistry::Register(const std::string& name, Factory factory) { factories_[name] = std::move(factory); }

bool TemplateRegistry::Has(const std::string& name) const { return factories_.count(name) != 0; }

// The pointer refers to the map's own entry, so Clear invalidates it, while adding other names
// does not.
const TemplateRegistry::Factory* TemplateRegistry::Find(const std::string& name) const {
    auto it = factories_.find(name);
    return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace reef
