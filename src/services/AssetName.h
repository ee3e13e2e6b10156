#pragma once
// Names that come from outside and become package names, file names or addresses: plain names only
// ([A-Za-z0-9._-], not empty, no ".." and no path or scheme).

#include <string_view>

namespace services {

bool IsPlainAssetName(std::string_view name);

} // namespace services
