#pragma once

// The maker's texts, kept in one place: the one-line notice of the about box, the maker's web
// site (the about box's link, the firmware upgrader's instructions) and the notice of the
// maker's rights that the firmware upgrader's about box shows.
namespace MakerInfo
{
    inline constexpr char notice[] = "(c) Brenmark. All rights reserved.";

    inline constexpr char webAddress[] = "https://www.brenmark.example/";

    inline constexpr char rightsNotice[] =
        "Copyright (c) Brenmark. All rights reserved.\n\n"
        "This software and the firmware it installs are the property of Brenmark and may be used "
        "only with Brenmark products. Copying, changing or passing them on without Brenmark's "
        "written permission is not allowed.";
}

// The length in bytes of MakerInfo::notice; the about box sizes the notice by it.
extern const int noticeTextLength;
