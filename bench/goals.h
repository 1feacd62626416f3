#pragma once

namespace zettori::bench {

// The goals a user feels, which every summary lists whichever benchmark measures them.

// writeBoxLines against a plain decode of the same bytes.
constexpr double kBoxLinesGoal = 1.10;
// Each conversion of realistic read-me text against the fastest other converter.
constexpr double kReadmePeerGoal = 0.5;
// A preview against a bare box taking the same text, at every size.
constexpr double kPreviewGoal = 1.0;
// From the press of the preview button to the first painted text of a 200 MB footer, in the
// slowest run.
constexpr double kFirstScreenGoalMilliseconds = 100;
// Peak memory of a 200 MB preview, in bytes a footer byte.
constexpr double kFooterMemoryGoal = 4.5;

} // namespace zettori::bench
