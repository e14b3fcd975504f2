// Build tool: writes the effect parameter resources described in EffectResources.txt and
// the qrc file that lists them under their resource names.
//
// usage: EffectResourceGenerator <description> <output folder>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <stdexcept>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::uint8_t EffectControlModule = 18;

// What the resources of one family share. The order of parameters and bands is also the order in
// which the neutral records are written.
struct Family
{
    int leftFlags = 0;
    int rightFlags = -1; // -1: one leg only
    std::vector<int> parameters;
    std::vector<int> bands;
};

// One setting before it is written; it becomes one 8-byte record in the file, or two if the family
// has a right leg.
struct Record
{
    int parameter;
    int band;
    std::uint32_t value;
};

// Also removes a carriage return, so a description with Windows line ends reads the same. Text of
// blanks alone gives an empty string.
std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// An empty part in the middle is kept, one at the end is not: "a||b" gives three parts, "a|b|"
// two, and empty text none.
std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    std::istringstream stream(text);
    while (std::getline(stream, part, separator))
        parts.push_back(trim(part));
    return parts;
}

// "1,3-5" -> 1, 3, 4, 5
std::vector<int> numbers(const std::string& text)
{
    std::vector<int> values;
    for (const std::string& item : split(text, ',')) {
        const auto dash = item.find('-');
        if (dash == std::string::npos) {
            values.push_back(std::stoi(item));
            continue;
        }
        const int from = std::stoi(item.substr(0, dash));
        const int to = std::stoi(item.substr(dash + 1));
        // A range includes both ends; one written backwards, such as "5-3", adds nothing.
        for (int v = from; v <= to; ++v)
            values.push_back(v);
    }
    return values;
}

// The first letter tells the type: "f1.0" gives the bit pattern 0x3F800000, "i-1" gives
// 0xFFFFFFFF. The float is copied bit by bit, since a cast would give the number 1.
std::uint32_t valueBits(const std::string& text)
{
    if (text.empty())
        throw std::runtime_error("empty value");
    if (text[0] == 'f') {
        const float f = std::stof(text.substr(1));
        std::uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        return bits;
    }
    if (text[0] == 'i')
        return static_cast<std::uint32_t>(std::stol(text.substr(1)));
    throw std::runtime_error("value without type: " + text);
}

// Writes the value lowest byte first by shifting, so the file is the same whatever the byte order
// of the build machine: 0x3F800000 goes out as 00 00 80 3F. Parameter, band and flags each keep
// only their low byte.
void writeRecord(std::ofstream& out, int parameter, int band, int flags, std::uint32_t value)
{
    const char record[8] = {
        static_cast<char>(parameter), static_cast<char>(EffectControlModule), static_cast<char>(band),
        static_cast<char>(flags),     static_cast<char>(value & 0xFF),      static_cast<char>((value >> 8) & 0xFF),
        static_cast<char>((value >> 16) & 0xFF), static_cast<char>((value >> 24) & 0xFF),
    };
    out.write(record, sizeof record);
}

// "Big Hall" is stored as "Big_Hall.fx"; the qrc alias keeps the space.
std::string fileNameFor(const std::string& resource)
{
    std::string name = resource;
    for (char& c : name) {
        if (c == ' ')
            c = '_';
    }
    return name + ".fx";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::cerr << "usage: " << argv[0] << " <description> <output folder>\n";
        return 2;
    }
    std::ifstream description(argv[1]);
    if (!description) {
        std::cerr << "cannot read " << argv[1] << "\n";
        return 1;
    }
    const std::string folder = argv[2];

    try {
        // Filled as the lines are read, so a family must stand above the resources that use it;
        // otherwise the lookup throws and the run ends with 1.
        std::map<std::string, Family> families;
        std::vector<std::string> resources;
        std::string line;
        while (std::getline(description, line)) {
            line = trim(line);
            if (line.empty() || line[0] == '#')
                continue;
            const std::vector<std::string> fields = split(line, '|');
            std::istringstream head(fields.at(0));
            std::string keyword;
            head >> keyword;

            if (keyword == "family") {
                std::string name, left, right;
                // Split at blanks, so a family name cannot contain one. Both flags are
                // hexadecimal: "1A" is 26.
                head >> name >> left >> right;
                Family family;
                family.leftFlags = std::stoi(left, nullptr, 16);
                family.rightFlags = right == "-" ? -1 : std::stoi(right, nullptr, 16);
                family.parameters = numbers(fields.at(1));
                family.bands = numbers(fields.at(2));
                families[name] = family;
                continue;
            }
            if (keyword != "resource")
                throw std::runtime_error("unknown line: " + line);

            // The rest of the first field is the name, so blanks inside it are kept.
            const std::string name = trim(fields.at(0).substr(keyword.size()));
            const Family& family = families.at(fields.at(1));
            // Counts 8-byte records with each leg on its own; the tail is a number of zero bytes
            // after them.
            const int count = std::stoi(fields.at(2));
            const int tail = std::stoi(fields.at(3));
            std::vector<Record> first;
            if (fields.size() > 4) {
                std::istringstream list(fields.at(4));
                std::string item;
                // Items are separated by blanks and have the form parameter/band/value, such as
                // "3/1/f0.5".
                while (list >> item) {
                    const std::vector<std::string> parts = split(item, '/');
                    first.push_back(Record{ std::stoi(parts.at(0)), std::stoi(parts.at(1)), valueBits(parts.at(2)) });
                }
            }

            // The listed records first, then every parameter on every band with a neutral
            // value, round again if the family has fewer writes than the resource.
            std::vector<Record> writes = first;
            // Keeps the neutral records from writing 0 over a value that was listed.
            std::set<std::pair<int, int>> listed;
            for (const Record& r : first)
                listed.insert({ r.parameter, r.band });
            const int legs = family.rightFlags < 0 ? 1 : 2;
            std::vector<Record> fill;
            for (int parameter : family.parameters) {
                for (int band : family.bands) {
                    if (!listed.count({ parameter, band }))
                        fill.push_back(Record{ parameter, band, 0 });
                }
            }
            // With 2 parameters, 3 bands, two legs and one of the six pairs listed, the fill holds
            // 5 records. A count of 20 needs 10 writes: the listed one, then fill records 0 to 4
            // and 0 to 3 again. The check for an empty fill also protects the modulus.
            for (std::size_t i = 0; int(writes.size()) * legs < count && !fill.empty(); ++i)
                writes.push_back(fill[i % fill.size()]);

            std::ofstream out(folder + "/" + fileNameFor(name), std::ios::binary | std::ios::trunc);
            int written = 0;
            for (const Record& r : writes) {
                // An odd count ends on a left leg: 5 records over two legs take three writes, the
                // last without its right leg.
                for (int leg = 0; leg < legs && written < count; ++leg, ++written)
                    writeRecord(out, r.parameter, r.band, leg == 0 ? family.leftFlags : family.rightFlags, r.value);
            }
            for (int i = 0; i < tail; ++i)
                out.put('\0');
            // Happens when every pair is listed and the listed records still fall short of the
            // count. The throw ends the run before effects.qrc is written.
            if (written != count)
                throw std::runtime_error("not enough records for " + name);
            resources.push_back(name);
        }

        std::ofstream qrc(folder + "/effects.qrc", std::ios::trunc);
        qrc << "<!DOCTYPE RCC><RCC version=\"1.0\">\n<qresource prefix=\"/\">\n";
        // With the prefix "/" the alias makes the resource "Big Hall" available as ":/Big Hall".
        for (const std::string& name : resources)
            qrc << "  <file alias=\"" << name << "\">" << fileNameFor(name) << "</file>\n";
        qrc << "</qresource>\n</RCC>\n";
    } catch (const std::exception& error) {
        std::cerr << "EffectResourceGenerator: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
