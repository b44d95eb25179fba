#pragma once

#include <string>
#include <string_view>

namespace tassula {

// The title of the report that ends the program when a picture cannot be
// shown.
inline constexpr std::string_view FailureReportTitle = "Tassula \u2013 virhe";

// The report itself, in Finnish (UTF-8): which file, in which folder, and
// why, as a parent or teacher needs it to put things right.
inline std::string PictureFailureReport(std::string_view fileName, std::string_view folder,
                                        std::string_view reason) {
    std::string report = "Kuvaa ei voitu näyttää.\n\nTiedosto: ";
    report.append(fileName).append("\nKansio: ").append(folder).append("\nSyy: ").append(reason).append(".");
    return report;
}

}  // namespace tassula
