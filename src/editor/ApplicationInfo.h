#pragma once

// The editor's name, version and build number, as its window title and about box show them.
namespace ApplicationInfo
{
    inline constexpr char name[] = "SorvikLumetra/SorvikLumetraSide Vexa";
    inline constexpr char version[] = "1.14";
    inline constexpr char buildNumber[] = "25";
}
