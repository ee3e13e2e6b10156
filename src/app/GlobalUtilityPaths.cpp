// Chainage, path, number and date conversions of GlobalUtility.
#include "GlobalUtility.h"

#include "CommonUtility.h"

#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/LineRenderer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace app {

namespace {

    // Returns a view into the caller's text, so that text must outlive the result. The cast is
    // needed because isspace is undefined for negative char values, which UTF-8 bytes can be.
    std::string_view Trim(std::string_view s)
    {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
            s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
            s.remove_suffix(1);
        return s;
    }

    // A whole decimal number (surrounding blanks and a leading "+" allowed), or none.
    template <class T> std::optional<T> ParseNumber(std::string_view s)
    {
        s = Trim(s);
        // from_chars does not accept a leading "+", so it is removed here.
        if (!s.empty() && s.front() == '+')
            s.remove_prefix(1);
        if (s.empty())
            return std::nullopt;
        T value {};
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
        // Requiring the end of the text rejects "12m" instead of reading it as 12. The finite test
        // is needed because from_chars also reads "inf" and "nan".
        if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value))
            return std::nullopt;
        return value;
    }

    // Keeps empty parts: "+5" split at "+" gives "" and "5", and an empty text gives one empty
    // part, so the result has at least one element. The parts are views into s.
    std::vector<std::string_view> Split(std::string_view s, char separator)
    {
        std::vector<std::string_view> parts;
        size_t start = 0;
        // Runs one step past the last character so that the final part is closed without extra
        // code.
        for (size_t i = 0; i <= s.size(); ++i)
            if (i == s.size() || s[i] == separator) {
                parts.push_back(s.substr(start, i - start));
                start = i + 1;
            }
        return parts;
    }

    // "12+345.5" gives 12345.5. Letters are not stripped, so "K12+345" has an unreadable kilometre
    // part and gives 0. Since -1 marks a malformed text and 0 can also be a real value, callers
    // can only recognise the first kind of failure.
    template <class T> T PileToNumber(std::string_view pile, const char* emptyText)
    {
        if (pile.empty()) {
            engine::LogError(emptyText);
            return -1;
        }
        auto parts = Split(pile, '+');
        if (parts.size() != 2) {
            engine::LogError("Piles Error! " + std::string(pile));
            return -1;
        }
        auto km = ParseNumber<T>(parts[0]);
        if (!km)
            return 0;
        auto m = ParseNumber<T>(parts[1]);
        return m ? *km * 1000 + *m : *km * 1000;
    }

    bool SamePoint(const glm::vec3& a, const glm::vec3& b)
    {
        glm::vec3 d = a - b;
        // Compares squared lengths to save the root: 1e-10 squared means closer than 0.00001.
        return glm::dot(d, d) < 1e-10f;
    }

    // General format with at most 7 significant digits, never an exponent.
    std::string General7(float value)
    {
        char buffer[64];
        int n = std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(value));
        std::string text(buffer, n > 0 ? static_cast<size_t>(n) : 0);
        // "%.7g" changes to an exponent from 1e7 up and below 0.0001; only those values take the
        // longer way below.
        if (text.find('e') == std::string::npos)
            return text;
        // 20000000 becomes "20000000.0000000". Stripping zeros stops at the point, so the zeros of
        // the whole part survive, and then the point goes too. Values that vanish at seven
        // decimals, such as 1e-9, end as "0". The largest float needs 48 characters here, which
        // the buffer holds.
        n = std::snprintf(buffer, sizeof buffer, "%.7f", static_cast<double>(value));
        text.assign(buffer, n > 0 ? static_cast<size_t>(n) : 0);
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
        return text;
    }

    // The leading digits of a date field ("6 10:20" reads as 6); none gives 0.
    int LeadingInt(std::string_view s)
    {
        s = Trim(s);
        bool negative = !s.empty() && s.front() == '-';
        if (negative)
            s.remove_prefix(1);
        long long v = 0;
        for (char c : s) {
            if (c < '0' || c > '9')
                break;
            // Capped at the largest int in a wider type, so a long run of digits cannot overflow.
            v = std::min<long long>(v * 10 + (c - '0'), 2147483647LL);
        }
        return static_cast<int>(negative ? -v : v);
    }

    // One node named "CapsuleCollider" per segment, at its midpoint and facing along it, under the
    // line's node with its world placement kept.
    void AddSegmentColliders(engine::LineRenderer& line, const std::vector<glm::vec3>& points)
    {
        engine::Node* parent = line.GetNode();
        engine::World& world = parent->GetWorld();
        // Written as i + 1 < size so that an empty list does not wrap around; zero or one point
        // makes no collider.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            glm::vec3 a = points[i], b = points[i + 1];
            engine::Node* node = world.CreateNode("CapsuleCollider");
            node->SetPosition((a + b) * 0.5f);
            node->SetRotation(engine::LookRotation(b - a));
            auto* capsule = node->AddComponent<engine::CapsuleCollider>();
            capsule->radius = line.startWidth * 0.5f;
            capsule->height = glm::distance(a, b);
            capsule->direction = 2; // along the node's forward
            // Attached only after placing, with the world placement kept: the points are world
            // positions and must not be read relative to the line's node.
            node->SetParent(parent, true);
        }
    }

} // namespace

float GlobalUtility::PileStr2Num(std::string_view pile) { return PileToNumber<float>(pile, "Pile string is null!"); }

// Same rules as the float form, but with finer steps: near 123456 neighbouring floats are about
// 0.008 apart.
double GlobalUtility::PileStr2NumDouble(std::string_view pile)
{
    return PileToNumber<double>(pile, "Pile string is null!");
}

// Differs from GlobalUtility's version only in the message logged for an empty text.
float CommonUtility::PileStr2Num(std::string_view pile)
{
    return PileToNumber<float>(pile, "Pile string is null or empty!");
}

std::string GlobalUtility::Number2PileStr(std::string_view prefix, float pile)
{
    std::string text(prefix);
    // Clamped below the limit of long long, because converting a float outside that range is
    // undefined; a value that is not finite counts as 0 kilometres.
    long long whole = std::isfinite(pile) ? static_cast<long long>(std::trunc(std::clamp(pile, -9.0e18f, 9.0e18f))) : 0;
    text += std::to_string(whole / 1000);
    text += '+';
    std::string metres = General7(std::fmod(pile, 1000.0f));
    // Counts the characters before the point, or all of them when there is none, and pads to
    // three: 12005.5 leaves metres "5.5", gets two zeros and ends as "12+005.5" after the prefix.
    size_t before = std::min(metres.find('.'), metres.size());
    if (before < 3)
        text.append(3 - before, '0');
    text += metres;
    return text;
}

// Follows child order, so reordering the children changes the path. A null node gives no points,
// which the callers then treat as a path that is too short.
std::vector<glm::vec3> GlobalUtility::ChildPositions(const engine::Node* parent)
{
    std::vector<glm::vec3> points;
    if (!parent)
        return points;
    points.reserve(parent->ChildCount());
    for (size_t i = 0; i < parent->ChildCount(); ++i)
        points.push_back(parent->GetChild(i)->GetPosition());
    return points;
}

// Treats the children as evenly spaced, interval apart, with the first at startPile. With
// startPile 100, interval 10 and pile 125, index is 2 and the result lies halfway between children
// 2 and 3. A negative interval serves chainage that runs downwards.
glm::vec3 GlobalUtility::GetPilePosition(const engine::Node* parent, float pile, float interval, int& index, float startPile)
{
    if (interval == 0.0f) {
        engine::LogError("Interval can not be 0.");
        index = -1;
        return glm::vec3(0.0f);
    }
    float steps = std::trunc((pile - startPile) / interval);
    // The bound keeps the conversion to int in range; anything larger or not finite becomes -1 and
    // fails the next test.
    index = std::isfinite(steps) && std::abs(steps) < 2.0e9f ? static_cast<int>(steps) : -1;
    size_t count = parent ? parent->ChildCount() : 0;
    // On this failure index keeps the computed step, which may lie past the last child, so testing
    // it for -1 alone does not catch each failure.
    if (index < 0 || static_cast<size_t>(index) >= count) {
        engine::LogError("Pile out of range.");
        return glm::vec3(0.0f);
    }
    glm::vec3 a = parent->GetChild(static_cast<size_t>(index))->GetPosition();
    // The last child has no successor to interpolate towards, so a pile up to one interval beyond
    // it gives the child's own position.
    if (static_cast<size_t>(index) + 1 == count)
        return a;
    glm::vec3 b = parent->GetChild(static_cast<size_t>(index) + 1)->GetPosition();
    return a + (b - a) * (pile - startPile - static_cast<float>(index) * interval) / interval;
}

glm::vec3 GlobalUtility::GetPilePositionByDistance(
    const std::vector<glm::vec3>& points, float pile, int& index, float startPile)
{
    index = 0;
    if (points.size() < 2) {
        engine::LogError("countPathPoints < 2");
        return glm::vec3(0.0f);
    }
    // Only the distance from startPile counts, so chainage may run up or down along the path.
    float d = std::abs(pile - startPile);
    std::vector<float> lengths = GetPathLengthSplit(points);
    float sum = 0.0f;
    size_t b = 0;
    // Stops at the first point b whose path length reaches d. With segments of 3 and 4 and d = 5,
    // sum is 7 and b is 2, so index becomes 1. A d that falls exactly on a point belongs to the
    // segment ending there.
    while (b < lengths.size() && sum < d)
        sum += lengths[b++];
    // No step was taken, so the distance is 0 and the first point is the answer.
    if (b == 0)
        return points[0];
    index = static_cast<int>(b - 1);
    glm::vec3 back = points[b - 1] - points[b];
    float len = glm::length(back);
    // A segment of almost no length has no usable direction; zero here avoids a division by zero
    // and gives point b itself.
    glm::vec3 unit = len > 1e-5f ? back / len : glm::vec3(0.0f);
    // Walks back from point b by the overshoot: 7 - 5 = 2 in the example above. Past the end of
    // the path the overshoot is negative, so d = 9 lands 2 beyond the last point along the last
    // segment.
    return points[b] + unit * (sum - d);
}

glm::vec3 GlobalUtility::GetPilePositionByDistance(const engine::Node* parent, float distance, int& index)
{
    return GetPilePositionByDistance(ChildPositions(parent), distance, index, 0.0f);
}

std::vector<float> GlobalUtility::GetPathLengthSplit(const std::vector<glm::vec3>& path)
{
    std::vector<float> lengths;
    // Leaves before size() - 1, which would wrap around for an empty path. Otherwise n points give
    // n - 1 lengths.
    if (path.size() < 2)
        return lengths;
    lengths.reserve(path.size() - 1);
    for (size_t i = 1; i < path.size(); ++i)
        lengths.push_back(glm::distance(path[i - 1], path[i]));
    return lengths;
}

std::vector<float> GlobalUtility::GetPathLengthSplit(const engine::Node* parent)
{
    return GetPathLengthSplit(ChildPositions(parent));
}

// The first test lets equal infinities match, since their difference is not a number. The
// tolerance is absolute: from 2048 upwards neighbouring floats are already further apart than
// 0.0002, so there only identical values are equal.
bool GlobalUtility::AreEqual(float a, float b) { return a == b || std::abs(a - b) < 0.0002f; }

bool GlobalUtility::IsPileWithinRange(float pile, float startPile, float endPile)
{
    float low = startPile, high = endPile;
    // The bounds may come in either order: pile 150 is inside both 100 to 200 and 200 to 100. Both
    // ends are included, with AreEqual's tolerance.
    if (!(endPile - startPile > 0.0f))
        std::swap(low, high);
    if (pile < low && !AreEqual(pile, low))
        return false;
    if (pile > high && !AreEqual(pile, high))
        return false;
    return true;
}

std::optional<std::vector<std::vector<glm::vec3>>> GlobalUtility::SplitPath(
    const engine::Node* parent, std::vector<SplitPoint>& splits)
{
    if (!parent) {
        engine::LogError("Parent can not be null!");
        return std::nullopt;
    }
    return SplitPath(ChildPositions(parent), splits);
}

// First checks and thins the split list, then builds the pieces. Splits are not sorted here, so
// they must come in path order. For points P0 to P3 and a split S with index 1 between P1 and P2,
// the pieces are P0 P1 S and S P2 P3. Without splits the whole path is the single piece.
std::optional<std::vector<std::vector<glm::vec3>>> GlobalUtility::SplitPath(
    const std::vector<glm::vec3>& path, std::vector<SplitPoint>& splits)
{
    for (size_t i = 0; i < splits.size();) {
        int index = splits[i].index;
        // a negative index is as far outside the path as a too large one
        if (index < 0 || static_cast<size_t>(index) >= path.size()) {
            engine::LogError("Index must be lower than child count! " + std::to_string(index));
            // Entries erased before this point stay erased, so the caller's list may be shorter
            // even when no result is given.
            return std::nullopt;
        }
        // A cut exactly on an end of the path would leave a piece of one point, so it is dropped.
        // Index 0 with a position further along the first segment is kept.
        bool atEnd = index == 0 || static_cast<size_t>(index) + 1 == path.size();
        if (atEnd && SamePoint(splits[i].position, path[static_cast<size_t>(index)])) {
            engine::LogWarning("Skip split point on first or last child position! " + std::to_string(index));
            splits.erase(splits.begin() + static_cast<std::ptrdiff_t>(i));
            // Does not advance i, because the next entry has moved into the erased slot.
            continue;
        }
        ++i;
    }
    std::vector<std::vector<glm::vec3>> pieces;
    pieces.reserve(splits.size() + 1);
    size_t next = 0; // the first path point not yet in a piece
    for (size_t j = 0; j < splits.size(); ++j) {
        std::vector<glm::vec3> piece;
        if (j > 0)
            piece.push_back(splits[j - 1].position);
        auto end = static_cast<size_t>(splits[j].index);
        // Adds nothing when this split shares its segment with the previous one, as next is then
        // already past end; the piece is just the two split positions.
        for (size_t p = next; p <= end && p < path.size(); ++p)
            piece.push_back(path[p]);
        // A split lying on the path point is already the piece's last point; adding it again would
        // make a segment of no length.
        if (!SamePoint(splits[j].position, path[end]))
            piece.push_back(splits[j].position);
        pieces.push_back(std::move(piece));
        next = end + 1;
    }
    // The rest after the last split, starting at that split so that neighbouring pieces meet.
    std::vector<glm::vec3> last;
    if (!splits.empty())
        last.push_back(splits.back().position);
    for (size_t p = next; p < path.size(); ++p)
        last.push_back(path[p]);
    pieces.push_back(std::move(last));
    return pieces;
}

engine::LineRenderer* GlobalUtility::SetLineRenderer(
    engine::LineRenderer* line, const std::vector<glm::vec3>& points, bool bCreateCollider)
{
    if (!line || points.empty())
        return line;
    glm::vec3 centroid(0.0f);
    // Divides each point before adding, which keeps the running sum about as large as the
    // coordinates.
    for (const auto& p : points)
        centroid += p / static_cast<float>(points.size());
    engine::Node* node = line->GetNode();
    // Must come before the colliders are attached: moving the node afterwards would carry them
    // away from their segments.
    node->SetPosition(centroid);
    line->SetPositions(points);
    if (bCreateCollider)
        AddSegmentColliders(*line, points);
    return line;
}

float GlobalUtility::StraightLineEquationByX(const glm::vec2& s, const glm::vec2& e, float x)
{
    // Also extends beyond the two points. They need different x values, as the difference is the
    // divisor.
    return s.y + (x - s.x) * (s.y - e.y) / (s.x - e.x);
}

float GlobalUtility::StraightLineEquationByY(const glm::vec2& s, const glm::vec2& e, float y)
{
    // The counterpart for a given y; here the two points need different y values.
    return s.x + (y - s.y) * (s.x - e.x) / (s.y - e.y);
}

float GlobalUtility::Round(float value, int precision)
{
    float f = std::pow(10.0f, static_cast<float>(precision));
    float v = value * f;
    float whole = std::trunc(v);
    float frac = v - whole;
    // Exact halves get their own branch: 0.125 at two decimals becomes 12.5, lies between 12 and
    // 13, takes the even 12 and gives 0.12, while 0.375 gives 0.38.
    if (frac == 0.5f || frac == -0.5f) {
        // The whole number below v. Truncation goes towards zero, so for -2.5 it gives -2 and one
        // more must be taken off; -3 is odd, so the result is -2.
        float lower = v >= 0.0f ? whole : whole - 1.0f;
        float even = std::fmod(lower, 2.0f) == 0.0f ? lower : lower + 1.0f;
        return even / f;
    }
    return (v >= 0.0f ? std::floor(v + 0.5f) : std::ceil(v - 0.5f)) / f;
}

float GlobalUtility::Round(std::string_view valueStr, int precision)
{
    auto value = ParseNumber<float>(valueStr);
    // Unreadable text gives 0, the same as a text that really says 0.
    return value ? Round(*value, precision) : 0.0f;
}

std::string GlobalUtility::FloatToString(float value) { return General7(value); }

std::string GlobalUtility::GetFraction(const std::string& str, int num)
{
    size_t p = str.find('.');
    if (p == std::string::npos || num < 0 || str.size() - p - 1 < static_cast<size_t>(num))
        return str;
    return str.substr(0, p + static_cast<size_t>(num));
}

// Reads the number as yyyymmdd without zero padding: 20240305 with "-" gives "2024-3-5", a form
// CompareDateValue reads.
std::string GlobalUtility::IntDateToString(int date, std::string_view split)
{
    std::string text = std::to_string(date / 10000);
    text += split;
    text += std::to_string(date % 10000 / 100);
    text += split;
    text += std::to_string(date % 100);
    return text;
}

int GlobalUtility::CompareDateValue(std::string_view first, std::string_view second)
{
    // The first date is tested first, so two empty dates give -1 rather than 0.
    if (first.empty()) {
        engine::LogError("firstDate 数据为空！");
        return -1;
    }
    if (second.empty()) {
        engine::LogError("secondDate 数据为空！");
        return 1;
    }
    auto a = Split(first, '-');
    auto b = Split(second, '-');
    // Compares numbers, not characters, so "2024-10-1" is later than "2024-9-30". Parts after the
    // third are ignored.
    for (size_t field = 0; field < 3; ++field) {
        if (field > 0) {
            bool hasA = a.size() > field, hasB = b.size() > field;
            // Split gives at least one part, so only later fields can be absent. With equal fields
            // so far the shorter date is the earlier one: "2024-3" comes before "2024-3-1", and
            // two dates ending together are equal.
            if (!hasA)
                return hasB ? -1 : 0;
            if (!hasB)
                return 1;
        }
        int x = LeadingInt(a[field]), y = LeadingInt(b[field]);
        if (x != y)
            return x > y ? 1 : -1;
    }
    return 0;
}

} // namespace app
