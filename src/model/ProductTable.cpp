/*
 * Holds the fixed table of products and answers three questions about it: which row a product id
 * has, which product a MIDI port name belongs to, and which firmware files a product may take.
 * Lookups by id scan for the first row holding that id and fall back to an "Unknown" row. Lookups
 * by port name test each row's patterns in table order, so the order of the rows decides which
 * product a name gives. Firmware rules combine accepted and refused wildcard patterns, with null
 * slots standing for no pattern.
 */
#include "model/ProductTable.h"
#include <algorithm>

namespace
{
    // The catalogue a row names; the fallback row built for an id the table lacks names the main
    // one.
    constexpr auto mainCatalogue    = "firmware.xml";
    constexpr auto specialCatalogue = "firmware-special.xml";

    // The R models' VST and Ostrel III firmware, which the plain R models must not take.
    constexpr auto rPlusVstFirmware    = "*kelvra??r?vst?*";
    constexpr auto rPlusOstrelFirmware = "*kelvra??r?ostrel?iii?*";

    // Both arrays hold only null pointers: a null accepted[0] lets any name through, and a null
    // refused slot never matches, so every file is accepted.
    constexpr FirmwareFileRule anyFile {};
    // Any name matching a refused pattern also matches the accepted one, so the refusals are what
    // keep the R-plus files out; a name must match the first pattern and neither of the other two.
    constexpr FirmwareFileRule rSeriesFirmware     { { "*kelvra??r?*" }, { rPlusVstFirmware, rPlusOstrelFirmware } };
    constexpr FirmwareFileRule rPlusSeriesFirmware { { rPlusVstFirmware, rPlusOstrelFirmware }, {} };

    // One accepted pattern, the second accepted slot left null, and no refusals.
    constexpr FirmwareFileRule matching (const char* pattern)
    {
        return { { pattern }, {} };
    }

    // Rules that several products share.
    constexpr auto corvanFirmware  = matching ("*sorvik_corvan_side_*");
    constexpr auto lumetraFirmware = matching ("*sorviklumetra_sorviklumetraside_*");
    constexpr auto zSeriesFirmware = matching ("*kelvra_*z_*");

    // In the order port names are tested: a row whose pattern another row's pattern contains
    // comes first, so that every product's own port names give its id. The family ids are the
    // enter-upgrade-mode message's and the mapping's mode SysEx's; a short-form product takes
    // the 8-byte enter-upgrade-mode message after each 9-byte one.
    const ProductModel productModels[] =
    {
    //    id   display name              firmware files                   catalogue         families  short  port names
        { 130, "Sorvik Tarsel S",        matching ("*sorvik_tarsels_*"),  specialCatalogue, 130, 130, false, { "*sorvik tarsel s*" } },
        {  94, "Sorvik Tarsel",          matching ("*sorvik_tarsel_*"),   specialCatalogue,  94,  94, false, { "*sorvik tarsel*" } },
        { 177, "Sorvik Lumetra Side",    lumetraFirmware,                 mainCatalogue,    176, 176, false, { "*sorvik?lumetra?side*" } },
        { 176, "Sorvik Lumetra",         lumetraFirmware,                 mainCatalogue,    176, 176, false, { "*sorvik?lumetra*" } },
        {  89, "Sorvik Corvan Side",     corvanFirmware,                  mainCatalogue,     79,  79, false, { "*sorvik corvan side*" } },
        {  79, "Sorvik Corvan",          corvanFirmware,                  mainCatalogue,     79,  79, false, { "*sorvik corvan*" } },
        { 156, "Arvel Dun Plus",         matching ("*arvel_dunplus_*"),   mainCatalogue,    156, 156, false, { "*arvel?dun?plus*" } },
        { 117, "Arvel Dun",              matching ("*arvel_dun_*"),       mainCatalogue,    117, 117, false, { "*arvel?dun*" } },
        { 161, "Arvel Rho Plus",         matching ("*arvel_rhoplus_*"),   mainCatalogue,    161, 161, false, { "*arvel?rho?plus*" } },
        { 118, "Arvel Rho",              matching ("*arvel_rho_*"),       mainCatalogue,    118, 118, false, { "*arvel?rho*" } },
        { 170, "Arvel Bex Plus",         anyFile,                         mainCatalogue,    170, 170, false, { "*arvel?bex?plus*" } },
        { 186, "Arvel Wave",             matching ("*arvel_wave_*"),      mainCatalogue,    186, 186, false, { "*arvel?wave*" } },
        { 179, "ArvelMini",              matching ("*arvel_mini_*"),      mainCatalogue,    179, 179, false, { "*arvelmini*" } },
        { 147, "Kelvra 3Z",              zSeriesFirmware,                 mainCatalogue,    147, 147, false, { "*kelvra?3z*" } },
        { 148, "Kelvra 4Z",              zSeriesFirmware,                 mainCatalogue,    148, 148, false, { "*kelvra?4z*" } },
        { 149, "Kelvra 5Z",              zSeriesFirmware,                 mainCatalogue,    149, 149, false, { "*kelvra?5z*" } },
        { 150, "Kelvra 6Z",              zSeriesFirmware,                 mainCatalogue,    150, 150, false, { "*kelvra?6z*" } },
        { 151, "Kelvra 8Z",              zSeriesFirmware,                 mainCatalogue,    151, 151, false, { "*kelvra?8z*" } },
        { 133, "Kelvra 3R (Ostrel III)", rPlusSeriesFirmware,             mainCatalogue,    133, 133, false, { "*kelvra?3r?vst*", "*kelvra?3r?(os?iii)*" } },
        { 134, "Kelvra 4R (Ostrel III)", rPlusSeriesFirmware,             mainCatalogue,    134, 134, false, { "*kelvra?4r?vst*", "*kelvra?4r?(os?iii)*" } },
        { 135, "Kelvra 5R (Ostrel III)", rPlusSeriesFirmware,             mainCatalogue,    135, 135, false, { "*kelvra?5r?vst*", "*kelvra?5r?(os?iii)*" } },
        { 136, "Kelvra 6R (Ostrel III)", rPlusSeriesFirmware,             mainCatalogue,    136, 136, false, { "*kelvra?6r?vst*", "*kelvra?6r?(os?iii)*" } },
        { 137, "Kelvra 8R (Ostrel III)", rPlusSeriesFirmware,             mainCatalogue,    137, 137, false, { "*kelvra?8r?vst*", "*kelvra?8r?(os?iii)*" } },
        { 110, "Kelvra R",               rSeriesFirmware,                 mainCatalogue,    110, 110, false, {} },
        { 111, "Kelvra 3R",              rSeriesFirmware,                 mainCatalogue,    110, 111, false, { "*kelvra?3r*" } },
        { 112, "Kelvra 4R",              rSeriesFirmware,                 mainCatalogue,    110, 112, false, { "*kelvra?4r*" } },
        { 113, "Kelvra 5R",              rSeriesFirmware,                 mainCatalogue,    110, 113, false, { "*kelvra?5r*" } },
        { 114, "Kelvra 6R",              rSeriesFirmware,                 mainCatalogue,    110, 114, false, { "*kelvra?6r*" } },
        { 126, "Kelvra 8R",              rSeriesFirmware,                 mainCatalogue,    110, 126, false, { "*kelvra?8r*" } },
        { 141, "Kelvra 3 Mini",          anyFile,                         mainCatalogue,    141, 141, false, { "*kelvra?3?mini*" } },
        { 142, "Kelvra 4 Mini",          anyFile,                         mainCatalogue,    142, 142, false, { "*kelvra?4?mini*" } },
        { 143, "Kelvra 5 Mini",          anyFile,                         mainCatalogue,    143, 143, false, { "*kelvra?5?mini*" } },
        { 144, "Kelvra 6 Mini",          anyFile,                         mainCatalogue,    144, 144, false, { "*kelvra?6?mini*" } },
        { 145, "Kelvra 8 Mini",          anyFile,                         mainCatalogue,    145, 145, false, { "*kelvra?8?mini*" } },
        { 101, "Kelvra 3",               anyFile,                         mainCatalogue,    101, 101, true,  { "*kel?vra?3*" } },
        { 102, "Kelvra 4",               anyFile,                         mainCatalogue,    102, 102, true,  { "*kel?vra?4*" } },
        { 103, "Kelvra 5",               anyFile,                         mainCatalogue,    103, 103, true,  { "*kel?vra?5*" } },
        { 104, "Kelvra 6",               anyFile,                         mainCatalogue,    104, 104, true,  { "*kel?vra?6*" } },
        { 125, "Kelvra 8",               anyFile,                         mainCatalogue,    125, 125, false, { "*kel?vra?8*" } },
    };

    // Case is ignored. A null pattern matches nothing, which leaves the unused slots of the
    // two-slot arrays without effect.
    bool matchesPattern (const juce::String& name, const char* pattern)
    {
        return pattern != nullptr && name.matchesWildcard (pattern, true);
    }
}

bool FirmwareFileRule::accepts (const juce::String& fileName) const
{
    const auto matches = [&fileName] (const char* pattern) { return matchesPattern (fileName, pattern); };
    // Only the first accepted slot decides whether every name passes; when it is set, the name
    // must match one of the non-null accepted patterns.
    const auto acceptsAnyName = accepted[0] == nullptr;

    // Refusals apply in both cases, so a refused name is rejected even by a rule that otherwise
    // accepts any name.
    return (acceptsAnyName || std::any_of (accepted.begin(), accepted.end(), matches))
        && std::none_of (refused.begin(), refused.end(), matches);
}

// The first row holding the id wins, and it is returned by value.
ProductModel getProductModel (int productId) noexcept
{
    for (const auto& model : productModels)
        if (model.id == productId)
            return model;

    // The row for an id outside the table, unknownProductId included since no row holds it: no
    // port patterns, so no port name leads to it, any firmware file, and the id itself as both
    // family ids.
    return { productId, "Unknown", anyFile, mainCatalogue, productId, productId, false, {} };
}

// An id missing from the table, such as 999, still counts as known here and gets the "Unknown" row
// from getProductModel.
bool isKnownProductId (int productId)
{
    return productId != unknownProductId;
}

juce::String productDisplayName (int productId)
{
    return getProductModel (productId).displayName;
}

// Rows are tried in table order and each row's patterns in slot order, and the first match
// returns. A port name matching the side unit's pattern (id 177) also matches the main unit's
// broader one (id 176); the side row comes first, so the name gives 177. The row with id 110 has
// no patterns and is never the result.
ProductId productIdFromDeviceName (const juce::String& deviceName)
{
    // Lower-casing follows how the patterns are written, though the match ignores case as well.
    const auto name = deviceName.toLowerCase().trim();

    for (const auto& model : productModels)
        for (const auto* pattern : model.portNamePatterns)
            if (matchesPattern (name, pattern))
                return ProductId (model.id);

    // A name that no row matches gives the unknown id, for which isUnknown is true.
    return ProductId (unknownProductId);
}
