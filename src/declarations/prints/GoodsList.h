#pragma once

/// The goods list workbook of either declaration window.
namespace GoodsList {}
