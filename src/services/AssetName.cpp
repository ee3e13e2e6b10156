/*
 * Accepts 1 to 255 ASCII letters, digits, dots, underscores and hyphens, without "..": "a-1.png"
 * passes, "a/b" and "a..b" fail.
 */
#include "AssetName.h"

namespace services {

bool IsPlainAssetName(std::string_view name)
{
    if (name.empty() || name.size() > 255 || name == "." || name.find("..") != std::string_view::npos)
        return false;
    for (char c : name) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' || c == '_'
            || c == '-';
        if (!ok)
            return false;
    }
    return true;
}

} // namespace services
