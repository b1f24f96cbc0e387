// SPDX-FileCopyrightText: 2026 Zespół Lumastra
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/moodle.h"

#include "calc/exercises.h"
#include "calc/formats.h"
#include "rotation/panel_values.h"

#include <charconv>
#include <cmath>
#include <ostream>
#include <string>

namespace calc {
namespace {

using namespace rotation;

// A value for a numerical field: its shortest text (as many digits as it holds), without an
// exponent (which not every reader of answers takes), never "-0".
std::string fieldNumber(double v)
{
    // The shortest text is parsed back and rewritten in fixed form, so a value whose shortest text
    // carries an exponent keeps its digits but loses the exponent, e.g. 1.5e-07 becomes
    // 0.00000015; if the text does not parse, known stays 0 and the field reads 0.
    const std::string shortest = shortestText(v);
    double known = 0;
    std::from_chars(shortest.data(), shortest.data() + shortest.size(), known);
    // Negative zero compares equal to 0, so this assignment replaces -0 with +0 and the field
    // never reads "-0".
    if (known == 0)
        known = 0; // no sign
    // The fixed form of the largest or smallest doubles runs to a few hundred characters, which
    // this buffer holds.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, known, std::chars_format::fixed);
    return std::string(buf, r.ptr);
}

// A field's tolerance is written to six significant digits.
std::string tolerance(double t)
{
    return significant(t, 6);
}

// A numerical field of a cloze question worth one mark: the answer within the tolerance, and for
// an angle at the end of its range, the same angle a whole turn away.
std::string numericalField(double answer, double tol, bool angle)
{
    // Moodle's embedded-answer syntax: weight 1, "=" marks the right answer, and ":" gives its
    // tolerance.
    std::string field = "{1:NUMERICAL:=" + fieldNumber(answer) + ":" + tolerance(tol);
    // Near ±180° the same angle can also be given a whole turn away, so a second answer worth 100%
    // is added. Example: answer 179.8 with tolerance 0.5 exceeds 179.5, so -180.2 is accepted too,
    // and a student's -180 scores.
    if (angle && std::fabs(answer) > 180 - tol)
        field += "~%100%" + fieldNumber(answer > 0 ? answer - 360 : answer + 360) + ":" + tolerance(tol);
    return field + "}";
}

// The panel's direction cosine matrix w.T as a bordered 3×3 HTML table, each number to seven
// digits and right-aligned.
std::string matrixTable(const PanelValues &w)
{
    std::string t = "<table border=\"1\" cellpadding=\"4\">";
    for (int i = 0; i < 3; ++i) {
        t += "<tr>";
        for (int j = 0; j < 3; ++j)
            t += "<td align=\"right\">" + sevenDigits(w.T[i][j]) + "</td>";
        t += "</tr>";
    }
    return t + "</table>";
}

// The values to seven digits, joined by ", " after the first.
std::string list(std::initializer_list<double> values)
{
    std::string s;
    for (double v : values)
        s += (s.empty() ? "" : ", ") + sevenDigits(v);
    return s;
}

// One HTML text element; the HTML goes into a CDATA section, so its tags and ampersands need no
// escaping.
void text(std::ostream &out, const char *element, const std::string &html)
{
    out << "    <" << element << " format=\"html\">\n      <text><![CDATA[" << html << "]]></text>\n    </" << element
        << ">\n";
}

// Opens a question; its name "Seed S, task N: name" tells the questions of a set apart in the
// question bank.
void head(std::ostream &out, const char *type, std::uint64_t seed, std::size_t index, const std::string &name)
{
    out << "  <question type=\"" << type << "\">\n    <name>\n      <text>Seed " << seed << ", task " << index << ": "
        << name << "</text>\n    </name>\n";
}

// An essay question worth one mark with no penalty. The key goes both to the general feedback and
// to the grader's information. The idnumber "vantorel-SEED-INDEX" differs for each task of the
// file.
void essay(std::ostream &out, std::uint64_t seed, std::size_t index, const std::string &name,
           const std::string &question, const std::string &key)
{
    head(out, "essay", seed, index, name);
    text(out, "questiontext", question);
    text(out, "generalfeedback", "<p>" + key + "</p>");
    out << "    <defaultgrade>1</defaultgrade>\n    <penalty>0</penalty>\n    <hidden>0</hidden>\n"
        << "    <idnumber>vantorel-" << seed << "-" << index << "</idnumber>\n"
        << "    <responseformat>editor</responseformat>\n    <responserequired>1</responserequired>\n"
        << "    <responsefieldlines>5</responsefieldlines>\n    <attachments>0</attachments>\n"
        << "    <attachmentsrequired>0</attachmentsrequired>\n";
    text(out, "graderinfo", "<p>" + key + "</p>");
    text(out, "responsetemplate", "");
    out << "  </question>\n";
}

// A cloze question carries no defaultgrade of its own: its marks come from the numerical fields in
// the question text. Each wrong try costs a third.
void cloze(std::ostream &out, std::uint64_t seed, std::size_t index, const std::string &name,
           const std::string &question, const std::string &key)
{
    head(out, "cloze", seed, index, name);
    text(out, "questiontext", question);
    text(out, "generalfeedback", "<p>" + key + "</p>");
    out << "    <penalty>0.3333333</penalty>\n    <hidden>0</hidden>\n    <idnumber>vantorel-" << seed << "-" << index
        << "</idnumber>\n  </question>\n";
}

} // namespace

// The category pseudo-question comes first, so every question after it is imported into that
// category; its info text names the seed and count that rebuild the same set in the program.
void writeMoodle(std::uint64_t seed, const std::vector<Task> &tasks, std::ostream &out)
{
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<quiz>\n"
        << "  <question type=\"category\">\n    <category>\n      <text>$course$/Vantorel, seed " << seed
        << "</text>\n    </category>\n";
    text(out, "info",
         "<p>The exercise set of seed " + std::to_string(seed) + " (" + std::to_string(tasks.size()) +
             " tasks), written by lumastra-calc. The same set in the program: lumastra --exercises " +
             std::to_string(seed) + " --count " + std::to_string(tasks.size()) + "</p>");
    out << "  </question>\n";
    const std::string orientation = "<p>The new frame's orientation has this direction cosine matrix (its columns "
                                    "are the new frame's axes X, Y, Z in the base frame):</p>";
    // Task numbers in names and idnumbers start at 1.
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        const Task &z = tasks[i];
        const std::size_t index = i + 1;
        // The key values come from the task's matrix, its case (kombinacja) and its wgStarych
        // flag; every answer and key below is read from w.
        const PanelValues w = computePanelValues(z.matrix, z.kombinacja, z.wgStarych);
        const std::string matrix = matrixTable(w);
        switch (z.kind) {
        case TaskKind::Reach:
            essay(out, seed, index, "reach the end frame",
                  "<p>Turn the new frame from the base frame into the orientation with this direction cosine matrix "
                  "(its columns are the new frame's axes X, Y, Z in the base frame):</p>" +
                      matrix +
                      "<p>Write the turns one after the other, each as its axis and its angle in degrees "
                      "(positive: counter-clockwise seen from the axis's tip): X, Y, Z for a turn about the base "
                      "frame's axes, X', Y', Z' for a turn about the frame's own axes as the earlier turns left "
                      "them. For example: +30 about X, then -45 about Z'.</p>",
                  "One way: " + exerciseSteps(z) +
                      ". Any turns that end within 2° of this orientation are right, as in the program.");
            break;
        case TaskKind::Euler: {
            const std::string name = exerciseCaseName(z);
            // The case's axis triple; it is proper when the first and third axes are the same,
            // which sets β's range.
            const auto &axes = osie_kombinacji[std::size_t(z.kombinacja)];
            const bool proper = axes[0] == axes[2];
            const std::string about =
                z.wgStarych ? "turns about the base frame's axes" : "turns about the new frame's own axes";
            // The key shows both Euler sets, while the fields check only one of them.
            const std::string key = "α, β, γ = " + list({w.euler1[0], w.euler1[1], w.euler1[2]}) + "  or  " +
                                    list({w.euler2[0], w.euler2[1], w.euler2[2]});
            // The set a field can check: β in the half of its range that the question names. The
            // tasks' angles keep away from the lock of the case (where the middle turn lines up
            // the other two and no single set would be the answer).
            const auto inRange = [proper](double beta) { return proper ? beta >= 0 : std::fabs(beta) <= 90; };
            // Example: in a proper case with euler1's β = -40, euler1 fails β ≥ 0, so euler2's
            // angles fill the fields.
            const double *set = inRange(w.euler1[1]) ? w.euler1 : w.euler2;
            std::string question = orientation + matrix;
            question += "<p>Give the Euler angles of case " + name;
            question += " (" + about + ") that turn the base frame into this orientation: the set with β from ";
            question += proper ? "0° to 180°" : "-90° to 90°";
            question += ", in degrees, to within 0.5°.</p><p>α = ";
            // α and γ may sit at ±180° and get the wrapped second answer; β does not, since its
            // asked range does not wrap.
            question += numericalField(set[0], kMoodleAngleTolerance, true);
            question += "°, β = " + numericalField(set[1], kMoodleAngleTolerance, false);
            question += "°, γ = " + numericalField(set[2], kMoodleAngleTolerance, true) + "°</p>";
            cloze(out, seed, index, "Euler angles, case " + name, question, key);
            break;
        }
        case TaskKind::Line:
            // Each direction component is checked to 0.005 and the angle to the angle tolerance;
            // the angle is asked from 0° to 180°, so it gets no wrapped answer.
            cloze(out, seed, index, "line and angle",
                  orientation + matrix +
                      "<p>Give the line through the origin and the angle of the turn about it that turn the base "
                      "frame into this orientation: the line's direction as a unit vector, to two decimals, and "
                      "the angle from 0° to 180°, in degrees, to within 0.5°. A half turn (180°) about a line "
                      "is the same turn as the half turn about its opposite: give it with the direction whose "
                      "first non-zero component is positive.</p><p>direction (" +
                      numericalField(w.line.x, kMoodleDirectionTolerance, false) + ", " +
                      numericalField(w.line.y, kMoodleDirectionTolerance, false) + ", " +
                      numericalField(w.line.z, kMoodleDirectionTolerance, false) +
                      "), angle θ = " + numericalField(w.angle, kMoodleAngleTolerance, false) + "°</p>",
                  "line (" + list({w.line.x, w.line.y, w.line.z}) + "), angle " + sevenDigits(w.angle));
            break;
        }
    }
    // Closes the quiz after the last question; with no tasks the file holds only the category.
    out << "</quiz>\n";
}

} // namespace calc
