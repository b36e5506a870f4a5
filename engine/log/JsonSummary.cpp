/*
 * Walks a JSON value recursively and appends its text to one growing buffer. The depth limit
 * bounds the recursion; the character limit is tested between pieces, so the buffer may run past
 * it until Take makes the final cut.
 */
#include "engine/log/JsonSummary.h"

namespace engine
{
namespace
{

class Printer
{
public:
    Printer(std::size_t maxChars, int maxDepth) : _maxChars(maxChars), _maxDepth(maxDepth) {}

    bool Full() const { return _out.size() >= _maxChars; }

    void Put(const std::string& s) { _out += s; }

    void Value(const nlohmann::json& v, int depth)
    {
        if (Full())
            return;
        if (v.is_array() || v.is_object())
        {
            bool array = v.is_array();
            if (v.empty())
            {
                Put(array ? "[]" : "{}");
                return;
            }
            // The root has depth 0, so with a limit of 3 the value [[[[1]]]] prints as
            // [[[[...]]]]. Empty containers were handled above and print in full at this depth.
            if (depth >= _maxDepth)
            {
                Put(array ? "[...]" : "{...}");
                return;
            }
            Put(array ? "[" : "{");
            bool first = true;
            for (auto it = v.begin(); it != v.end(); ++it)
            {
                if (!first)
                    Put(", ");
                first = false;
                // Ends the loop at the limit, so a huge container costs no further steps; its
                // closing bracket still follows.
                if (Full())
                {
                    Put("...");
                    break;
                }
                if (!array)
                {
                    Put(nlohmann::json(it.key()).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
                    Put(": ");
                }
                Value(*it, depth + 1);
            }
            Put(array ? "]" : "}");
            return;
        }
        // Scalars print flat; invalid UTF-8 in a string is replaced rather than thrown on.
        std::string s = v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        if (s.size() > _maxChars)
            s = s.substr(0, _maxChars) + "...";
        Put(s);
    }

    std::string Take()
    {
        // The 8 spare characters let a closing "..." and brackets through uncut: with a limit of
        // 120, 128 characters stay whole and 129 become 120 plus "...".
        if (_out.size() > _maxChars + 8)
            _out = _out.substr(0, _maxChars) + "...";
        return std::move(_out);
    }

private:
    std::size_t _maxChars;
    int _maxDepth;
    std::string _out;
};

} // namespace

std::string JsonSummary(const nlohmann::json& value, std::size_t maxChars, int maxDepth)
{
    Printer p(maxChars, maxDepth);
    p.Value(value, 0);
    return p.Take();
}

} // namespace engine
