// Warp geometry: corners and coefficients of affine and perspective maps, polygon clipping and spans.
#include "imp/impwarp_geom.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "imp/impalloc.h"
#include "imp/imperror.h"

void impAffineQuadCorners(const double m[6], int32_t left, int32_t top, int32_t right, int32_t bottom,
                          double corners[8])
{
    const double xs[4] = {(double)left, (double)right, (double)right, (double)left};
    const double ys[4] = {(double)top, (double)top, (double)bottom, (double)bottom};
    for (int i = 0; i < 4; ++i) {
        corners[2 * i] = m[0] * xs[i] + m[1] * ys[i] + m[2];
        corners[2 * i + 1] = m[3] * xs[i] + m[4] * ys[i] + m[5];
    }
}

void impAffineFromQuad(int32_t left, int32_t top, int32_t right, int32_t bottom, const double q[8], double m[6],
                       int32_t* orientation, int32_t forward)
{
    double x0 = q[0], y0 = q[1], x1 = q[2], y1 = q[3], x2 = q[4], y2 = q[5];
    double W = (double)right - left, H = (double)bottom - top;
    // Cross product of the top edge (corner 0 to 1) and the right edge (corner 1 to 2). It is
    // positive when the corners turn the same way as the rectangle's, whose own product is W*H >
    // 0, and it sets orientation in both directions.
    double det = (y2 - y1) * (x1 - x0) - (y1 - y0) * (x2 - x1);
    if (forward) {
        // Only corners 0 to 2 are read. Each edge vector divided by its length (W columns, H rows)
        // gives one column of the linear part, and m2 and m5 then pin (left, top) to corner 0.
        // Example: rectangle 0,0,10,10 with corners (0,0), (20,0), (20,10) gives m0 = 2, m1 = 0,
        // m3 = 0, m4 = 1.
        m[0] = (x1 - x0) / W;
        m[1] = (x2 - x1) / H;
        m[3] = (y1 - y0) / W;
        m[4] = (y2 - y1) / H;
        m[2] = x0 - m[0] * left - m[1] * top;
        m[5] = y0 - m[3] * left - m[4] * top;
        *orientation = det > 0.0;
        return;
    }
    // Inverts the linear part, whose determinant is det / (W*H), and picks the translation that
    // takes corner 0 back to (left, top). For the example above, det = 200, so m0 = 10*10/200 =
    // 0.5 and m4 = 20*10/200 = 1.
    double k = 1.0 / det;
    m[0] = (y2 - y1) * W * k;
    m[1] = -(x2 - x1) * W * k;
    m[2] = left - m[0] * x0 - m[1] * y0;
    m[3] = -(y1 - y0) * H * k;
    m[4] = (x1 - x0) * H * k;
    m[5] = top - m[3] * x0 - m[4] * y0;
    *orientation = k > 0.0;
}

void impPerspectiveQuadCorners(const double c[9], int32_t left, int32_t top, int32_t right, int32_t bottom,
                               double corners[8])
{
    const double xs[4] = {(double)left, (double)right, (double)right, (double)left};
    const double ys[4] = {(double)top, (double)top, (double)bottom, (double)bottom};
    for (int i = 0; i < 4; ++i) {
        // w is the homogeneous divisor, and each corner is the projective image of a rectangle
        // corner.
        double w = c[6] * xs[i] + c[7] * ys[i] + c[8];
        corners[2 * i] = (c[0] * xs[i] + c[1] * ys[i] + c[2]) / w;
        corners[2 * i + 1] = (c[3] * xs[i] + c[4] * ys[i] + c[5]) / w;
    }
}

// Builds the map of the unit square onto the quadrangle, with (0,0), (1,0), (1,1), (0,1) going to
// corners 0 to 3, then substitutes u = (x - left) / W and v = (y - top) / H.
void impPerspectiveFromQuad(int32_t left, int32_t top, int32_t right, int32_t bottom, const double q[8], double c[9],
                            int32_t* orientation, int32_t forward)
{
    double x0 = q[0], y0 = q[1], x1 = q[2], y1 = q[3], x2 = q[4], y2 = q[5], x3 = q[6], y3 = q[7];
    double W = (double)right - left, H = (double)bottom - top;
    // sx and sy are 0 for a parallelogram. Then g and h are 0, the divisor row is (0, 0, 1) and
    // the map is affine.
    double sx = x0 - x1 + x2 - x3, sy = y0 - y1 + y2 - y3;
    double den = (x3 - x2) * (y2 - y1) - (x2 - x1) * (y3 - y2);
    double g = ((y3 - y2) * sx - (x3 - x2) * sy) / den, h = (sx * (y2 - y1) - (x2 - x1) * sy) / den;
    // The unit-square map in row order: the X numerator, the Y numerator, and the divisor g*u +
    // h*v + 1.
    double m[9] = {x1 - x0 + g * x1, x3 - x0 + h * x3, x0, y1 - y0 + g * y1, y3 - y0 + h * y3, y0, g, h, 1.0};
    // Dividing the u and v columns by W and H and moving left and top into the constant column
    // applies the substitution to all three rows, the divisor included.
    for (int r = 0; r < 3; ++r) {
        m[3 * r] /= W;
        m[3 * r + 1] /= H;
        m[3 * r + 2] -= m[3 * r] * left + m[3 * r + 1] * top;
    }
    *orientation = (x3 - x2) * (y0 - y3) - (y3 - y2) * (x0 - x3) > 0.0;
    if (forward) {
        std::memcpy(c, m, sizeof(m));
        return;
    }
    // Adjugate rather than inverse: the two differ only by the factor 1/det, which cancels when
    // both numerators are divided by the divisor. Points therefore map alike and no determinant is
    // needed.
    c[0] = m[4] * m[8] - m[5] * m[7];
    c[1] = m[2] * m[7] - m[1] * m[8];
    c[2] = m[1] * m[5] - m[2] * m[4];
    c[3] = m[5] * m[6] - m[3] * m[8];
    c[4] = m[0] * m[8] - m[2] * m[6];
    c[5] = m[2] * m[3] - m[0] * m[5];
    c[6] = m[3] * m[7] - m[4] * m[6];
    c[7] = m[1] * m[6] - m[0] * m[7];
    c[8] = m[0] * m[4] - m[1] * m[3];
}

namespace {

// One Sutherland-Hodgman pass: keeps the side where sign * (coordinate - line) >= 0.
int32_t clipPass(const double* in, int32_t n, double* out, int axis, double line, double sign)
{
    int32_t m = 0;
    for (int32_t i = 0; i < n; ++i) {
        const double* p = in + 2 * i;
        const double* q = in + 2 * ((i + 1) % n);
        // Signed distances of the edge's ends into the kept side; the last vertex pairs with the
        // first, which closes the polygon.
        double dp = sign * (p[axis] - line), dq = sign * (q[axis] - line);
        if (dp >= 0.0) {
            out[2 * m] = p[0];
            out[2 * m + 1] = p[1];
            ++m;
        }
        // An intersection is added only when the ends lie strictly on opposite sides, so an end
        // exactly on the line (kept above) is not added a second time.
        if ((dp > 0.0 && dq < 0.0) || (dp < 0.0 && dq > 0.0)) {
            double t = (line - p[axis]) / (q[axis] - p[axis]);
            // The clipped coordinate is set to the line itself rather than interpolated, so the
            // new vertex sits exactly on the rectangle's side.
            out[2 * m + axis] = line;
            out[2 * m + 1 - axis] = p[1 - axis] + t * (q[1 - axis] - p[1 - axis]);
            ++m;
        }
    }
    return m;
}

}  // namespace

void impClipPolygonToRect(const double* in, double* out, int32_t* count, double left, double top, double right,
                          double bottom)
{
    int32_t n = *count;
    double xmin = in[0], xmax = in[0], ymin = in[1], ymax = in[1];
    for (int32_t i = 1; i < n; ++i) {
        xmin = std::min(xmin, in[2 * i]);
        xmax = std::max(xmax, in[2 * i]);
        ymin = std::min(ymin, in[2 * i + 1]);
        ymax = std::max(ymax, in[2 * i + 1]);
    }
    // A polygon whose bounding box misses the rectangle leaves nothing. Otherwise a side is
    // clipped only when the box crosses it, and the passes stop once no vertex is left.
    if (n < 1 || ymax < top || ymin > bottom || xmax < left || xmin > right) {
        *count = 0;
        return;
    }
    // a holds the current polygon and b receives each pass's result, which is copied back into a.
    double a[2 * IMP_POLYGON_MAX], b[2 * IMP_POLYGON_MAX];
    std::memcpy(a, in, sizeof(double) * 2 * n);
    if (ymin < top)
        n = clipPass(a, n, b, 1, top, 1.0), std::memcpy(a, b, sizeof(double) * 2 * n);
    if (ymax > bottom && n)
        n = clipPass(a, n, b, 1, bottom, -1.0), std::memcpy(a, b, sizeof(double) * 2 * n);
    if (xmin < left && n)
        n = clipPass(a, n, b, 0, left, 1.0), std::memcpy(a, b, sizeof(double) * 2 * n);
    if (xmax > right && n)
        n = clipPass(a, n, b, 0, right, -1.0), std::memcpy(a, b, sizeof(double) * 2 * n);
    // Skips a vertex equal to the one before it, so no edge of length 0 remains.
    int32_t m = 0;
    for (int32_t i = 0; i < n; ++i) {
        if (m > 0 && a[2 * i] == out[2 * (m - 1)] && a[2 * i + 1] == out[2 * (m - 1) + 1])
            continue;
        out[2 * m] = a[2 * i];
        out[2 * m + 1] = a[2 * i + 1];
        ++m;
    }
    // Drops trailing vertices equal to the first, such as a repeated closing vertex; at least one
    // vertex always stays.
    while (m > 1 && out[0] == out[2 * (m - 1)] && out[1] == out[2 * (m - 1) + 1])
        --m;
    *count = m;
}

void impScanConvexPolygon(const double* p, int32_t n, int32_t firstRow, int32_t lastRow, int32_t* firstCol,
                          int32_t* lastCol)
{
    // A single point yields one row, at index 0, covering column floor(x).
    if (n == 1) {
        firstCol[0] = lastCol[0] = (int32_t)std::floor(p[0]);
        return;
    }
    for (int32_t y = firstRow; y <= lastRow; ++y) {
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (int32_t i = 0; i < n; ++i) {
            double x0 = p[2 * i], y0 = p[2 * i + 1], x1 = p[2 * ((i + 1) % n)], y1 = p[2 * ((i + 1) % n) + 1];
            // Edges whose y range leaves out the row are skipped; an edge ending on the row still
            // contributes its end's x.
            if (y < std::min(y0, y1) || y > std::max(y0, y1))
                continue;
            // A level edge on the row covers its whole length; a region one row high has only such edges.
            if (y0 == y1) {
                lo = std::min({lo, x0, x1});
                hi = std::max({hi, x0, x1});
                continue;
            }
            // x of the edge at row y, interpolated linearly from its first end.
            double x = (y - y0) * ((x1 - x0) / (y1 - y0)) + x0;
            lo = std::min(lo, x);
            hi = std::max(hi, x);
        }
        int32_t k = y - firstRow;
        // No edge reaches the row, so it is written empty as columns 0 to -1.
        if (lo > hi) {
            firstCol[k] = 0;
            lastCol[k] = -1;
            continue;
        }
        // An edge within 1e-14 of a whole column still covers it.
        double c = std::ceil(lo), f = std::floor(hi);
        // Example: lo = 5 + 1e-15 gives c = 6. Since c - lo lies above 1 - 1e-14, c returns to 5.
        // Likewise hi = 7 - 1e-15 gives f = 7 instead of 6.
        if (c - lo > 1.0 - 1e-14)
            c -= 1.0;
        if (hi - f > 1.0 - 1e-14)
            f += 1.0;
        // Held to 32 bits: the caller holds the columns to its rectangle.
        firstCol[k] = (int32_t)std::clamp(c, (double)INT32_MIN, (double)INT32_MAX);
        lastCol[k] = (int32_t)std::clamp(f, (double)INT32_MIN, (double)INT32_MAX);
    }
}

int32_t impWarpSpans(const double corners[8], int32_t left, int32_t top, int32_t right, int32_t bottom,
                     int32_t** firstCol, int32_t** lastCol, int32_t* firstRow, int32_t* lastRow)
{
    // Each row's columns come from the quadrangle's own edges and are then held to the rectangle: clipping the
    // quadrangle first would round the crossings it puts on the rectangle's sides, and a pixel centre exactly on
    // a sloped edge could fall just outside. Rows left empty at either end are dropped.
    double ymin = corners[1], ymax = corners[1];
    // A non-finite corner, which a perspective divisor of 0 produces, yields no spans.
    for (int32_t i = 0; i < 8; ++i)
        if (!std::isfinite(corners[i]))
            return 0;
    for (int32_t i = 1; i < 4; ++i) {
        ymin = std::min(ymin, corners[2 * i + 1]);
        ymax = std::max(ymax, corners[2 * i + 1]);
    }
    if (ymax < top || ymin > bottom)
        return 0;
    // Rows run over the whole y values from ceil(ymin) to floor(ymax), held to top..bottom.
    // Example: ymin = -2.5 and ymax = 7.2 with top 0 and bottom 5 give rows 0 to 5.
    int32_t y0 = (int32_t)std::max(std::ceil(ymin), (double)top),
            y1 = (int32_t)std::min(std::floor(ymax), (double)bottom);
    int64_t rows = (int64_t)y1 - y0 + 1;
    int32_t* fc = (int32_t*)impAlignedMallocDwords(rows);
    int32_t* lc = (int32_t*)impAlignedMallocDwords(rows);
    if (!fc || !lc) {
        impAlignedFree(fc);
        impAlignedFree(lc);
        impSetStatus(IMP_StsNoMem);
        return 0;
    }
    impScanConvexPolygon(corners, 4, y0, y1, fc, lc);
    // first starts past the end and last at -1, so last stays -1 when every row is empty after
    // clamping to left..right.
    int32_t first = (int32_t)rows, last = -1;
    for (int32_t k = 0; k < rows; ++k) {
        fc[k] = std::max(fc[k], left);
        lc[k] = std::min(lc[k], right);
        if (fc[k] > lc[k]) {
            fc[k] = 0;
            lc[k] = -1;
            continue;
        }
        first = std::min(first, k);
        last = k;
    }
    if (last < 0) {
        impAlignedFree(fc);
        impAlignedFree(lc);
        return 0;
    }
    // Moving the used rows to the front makes both arrays indexed by row - *firstRow. Entries
    // after last stay allocated but fall outside firstRow..lastRow.
    if (first > 0) {
        std::memmove(fc, fc + first, sizeof(int32_t) * (last - first + 1));
        std::memmove(lc, lc + first, sizeof(int32_t) * (last - first + 1));
    }
    *firstCol = fc;
    *lastCol = lc;
    *firstRow = y0 + first;
    *lastRow = y0 + last;
    return 1;
}
