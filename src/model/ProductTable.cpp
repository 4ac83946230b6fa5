#include "model/ProductTable.h"

namespace
{
    using Rule = FirmwareFileRule;

    const ProductModel productModels[] =
    {
        {  79, "Sorvik Corvan",          Rule::namePattern, "*sorvik_corvan_side_*" },
        {  89, "Sorvik Corvan Side",     Rule::namePattern, "*sorvik_corvan_side_*" },
        {  94, "Sorvik Tarsel",          Rule::namePattern, "*sorvik_tarsel_*" },
        { 101, "Kelvra 3",               Rule::anyFile,     nullptr },
        { 102, "Kelvra 4",               Rule::anyFile,     nullptr },
        { 103, "Kelvra 5",               Rule::anyFile,     nullptr },
        { 104, "Kelvra 6",               Rule::anyFile,     nullptr },
        { 110, "Kelvra R",               Rule::rSeries,     nullptr },
        { 111, "Kelvra 3R",              Rule::rSeries,     nullptr },
        { 112, "Kelvra 4R",              Rule::rSeries,     nullptr },
        { 113, "Kelvra 5R",              Rule::rSeries,     nullptr },
        { 114, "Kelvra 6R",              Rule::rSeries,     nullptr },
        { 117, "Arvel Dun",              Rule::namePattern, "*arvel_dun_*" },
        { 118, "Arvel Rho",              Rule::namePattern, "*arvel_rho_*" },
        { 125, "Kelvra 8",               Rule::anyFile,     nullptr },
        { 126, "Kelvra 8R",              Rule::rSeries,     nullptr },
        { 130, "Sorvik Tarsel S",        Rule::namePattern, "*sorvik_tarsels_*" },
        { 133, "Kelvra 3R (Ostrel III)", Rule::rPlusSeries, nullptr },
        { 134, "Kelvra 4R (Ostrel III)", Rule::rPlusSeries, nullptr },
        { 135, "Kelvra 5R (Ostrel III)", Rule::rPlusSeries, nullptr },
        { 136, "Kelvra 6R (Ostrel III)", Rule::rPlusSeries, nullptr },
        { 137, "Kelvra 8R (Ostrel III)", Rule::rPlusSeries, nullptr },
        { 141, "Kelvra 3 Mini",          Rule::anyFile,     nullptr },
        { 142, "Kelvra 4 Mini",          Rule::anyFile,     nullptr },
        { 143, "Kelvra 5 Mini",          Rule::anyFile,     nullptr },
        { 144, "Kelvra 6 Mini",          Rule::anyFile,     nullptr },
        { 145, "Kelvra 8 Mini",          Rule::anyFile,     nullptr },
        { 147, "Kelvra 3Z",              Rule::namePattern, "*kelvra_*z_*" },
        { 148, "Kelvra 4Z",              Rule::namePattern, "*kelvra_*z_*" },
        { 149, "Kelvra 5Z",              Rule::namePattern, "*kelvra_*z_*" },
        { 150, "Kelvra 6Z",              Rule::namePattern, "*kelvra_*z_*" },
        { 151, "Kelvra 8Z",              Rule::namePattern, "*kelvra_*z_*" },
        { 156, "Arvel Dun Plus",         Rule::namePattern, "*arvel_dunplus_*" },
        { 161, "Arvel Rho Plus",         Rule::namePattern, "*arvel_rhoplus_*" },
        { 170, "Arvel Bex Plus",         Rule::anyFile,     nullptr },
        { 176, "Sorvik Lumetra",         Rule::namePattern, "*sorviklumetra_sorviklumetraside_*" },
        { 177, "Sorvik Lumetra Side",    Rule::namePattern, "*sorviklumetra_sorviklumetraside_*" },
        { 179, "ArvelMini",              Rule::namePattern, "*arvel_mini_*" },
        { 186, "Arvel Wave",             Rule::namePattern, "*arvel_wave_*" },
    };

    struct DeviceNamePattern
    {
        const char* pattern;
        int productId;
    };

    // Tested in this order: a pattern that another one contains comes after it.
    const DeviceNamePattern deviceNamePatterns[] =
    {
        { "*sorvik tarsel s*",     130 },
        { "*sorvik tarsel*",        94 },
        { "*sorvik?lumetra?side*", 177 },
        { "*sorvik?lumetra*",      176 },
        { "*sorvik corvan side*",   89 },
        { "*sorvik corvan*",        79 },
        { "*arvel?dun?plus*",      156 },
        { "*arvel?dun*",           117 },
        { "*arvel?rho?plus*",      161 },
        { "*arvel?rho*",           118 },
        { "*arvel?bex?plus*",      170 },
        { "*arvel?wave*",          186 },
        { "*arvelmini*",           179 },
        { "*kelvra?3z*",           147 },
        { "*kelvra?4z*",           148 },
        { "*kelvra?5z*",           149 },
        { "*kelvra?6z*",           150 },
        { "*kelvra?8z*",           151 },
        { "*kelvra?3r?vst*",       133 },
        { "*kelvra?3r?(os?iii)*",  133 },
        { "*kelvra?4r?vst*",       134 },
        { "*kelvra?4r?(os?iii)*",  134 },
        { "*kelvra?5r?vst*",       135 },
        { "*kelvra?5r?(os?iii)*",  135 },
        { "*kelvra?6r?vst*",       136 },
        { "*kelvra?6r?(os?iii)*",  136 },
        { "*kelvra?8r?vst*",       137 },
        { "*kelvra?8r?(os?iii)*",  137 },
        { "*kelvra?3r*",           111 },
        { "*kelvra?4r*",           112 },
        { "*kelvra?5r*",           113 },
        { "*kelvra?6r*",           114 },
        { "*kelvra?8r*",           126 },
        { "*kelvra?3?mini*",       141 },
        { "*kelvra?4?mini*",       142 },
        { "*kelvra?5?mini*",       143 },
        { "*kelvra?6?mini*",       144 },
        { "*kelvra?8?mini*",       145 },
        { "*kel?vra?3*",           101 },
        { "*kel?vra?4*",           102 },
        { "*kel?vra?5*",           103 },
        { "*kel?vra?6*",           104 },
        { "*kel?vra?8*",           125 },
    };
}

const ProductModel* findProductModel (int productId)
{
    for (auto& model : productModels)
        if (model.id == productId)
            return &model;

    return nullptr;
}

bool isKnownProductId (int productId)
{
    return productId != unknownProductId;
}

juce::String productDisplayName (int productId)
{
    if (auto* model = findProductModel (productId))
        return model->displayName;

    return "Unknown";
}

ProductId productIdFromDeviceName (const juce::String& deviceName)
{
    auto name = deviceName.toLowerCase().trim();

    for (auto& row : deviceNamePatterns)
        if (name.matchesWildcard (row.pattern, true))
            return ProductId (row.productId);

    return ProductId (unknownProductId);
}
